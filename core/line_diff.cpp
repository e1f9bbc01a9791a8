#include "core/line_diff.h"

#include <utility>

namespace pilotsmith {

namespace {

using Lines = std::span<const std::string_view>;

// Marks which lines of the old text are removed and which of the new text are added.
class LineDiffer {
public:
    LineDiffer(Lines before, Lines after)
        : a_(before), b_(after), removed_(before.size(), false), added_(after.size(), false) {
        const std::size_t most = before.size() + after.size() + 3;
        forward_.resize(2 * most);
        backward_.resize(2 * most);
    }

    std::vector<LineChange> changes() {
        compare(0, static_cast<long>(a_.size()), 0, static_cast<long>(b_.size()));
        std::vector<LineChange> found;
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < a_.size() || j < b_.size()) {
            if (i < a_.size() && j < b_.size() && !removed_[i] && !added_[j]) {
                ++i;
                ++j;
                continue;
            }
            LineChange change{i, 0, j, 0};
            while (i < a_.size() && removed_[i]) {
                ++i;
            }
            while (j < b_.size() && added_[j]) {
                ++j;
            }
            change.oldCount = i - change.oldStart;
            change.newCount = j - change.newStart;
            found.push_back(change);
        }
        return found;
    }

private:
    // The shortest edit of a[xLow, xHigh) into b[yLow, yHigh), split at the middle of its
    // path and each half done the same way.
    void compare(long xLow, long xHigh, long yLow, long yHigh) {
        while (xLow < xHigh && yLow < yHigh && a(xLow) == b(yLow)) {
            ++xLow;
            ++yLow;
        }
        while (xLow < xHigh && yLow < yHigh && a(xHigh - 1) == b(yHigh - 1)) {
            --xHigh;
            --yHigh;
        }
        if (xLow == xHigh) {
            markAdded(yLow, yHigh);
        } else if (yLow == yHigh) {
            markRemoved(xLow, xHigh);
        } else {
            const auto [xMiddle, yMiddle] = middle(xLow, xHigh, yLow, yHigh);
            if ((xMiddle == xLow && yMiddle == yLow) || (xMiddle == xHigh && yMiddle == yHigh)) {
                // No split found inside (cannot happen for a shortest path; stay safe).
                markRemoved(xLow, xHigh);
                markAdded(yLow, yHigh);
                return;
            }
            compare(xLow, xMiddle, yLow, yMiddle);
            compare(xMiddle, xHigh, yMiddle, yHigh);
        }
    }

    // A point on a shortest edit path, found by searching from both ends at once until the
    // two searches meet. Diagonal k holds the points where x - y == k (relative to the lows).
    std::pair<long, long> middle(long xLow, long xHigh, long yLow, long yHigh) {
        const long n = xHigh - xLow;
        const long m = yHigh - yLow;
        const long delta = n - m;
        const bool odd = (delta & 1) != 0;
        const long offset = n + m + 2;
        const auto fv = [&](long k) -> long& {
            return forward_[static_cast<std::size_t>(k + offset)];
        };
        const auto bv = [&](long k) -> long& {
            return backward_[static_cast<std::size_t>(k + offset)];
        };
        fv(1) = 0;
        bv(1) = 0;
        const long most = (n + m + 1) / 2;
        for (long d = 0; d <= most; ++d) {
            for (long k = -d; k <= d; k += 2) {
                long x = (k == -d || (k != d && fv(k - 1) < fv(k + 1))) ? fv(k + 1) : fv(k - 1) + 1;
                long y = x - k;
                while (x < n && y < m && a(xLow + x) == b(yLow + y)) {
                    ++x;
                    ++y;
                }
                fv(k) = x;
                if (odd && k >= delta - (d - 1) && k <= delta + (d - 1) && x + bv(delta - k) >= n) {
                    return {xLow + x, yLow + y};
                }
            }
            // The backward search runs from the ends towards the starts, in its own
            // coordinates: x counts lines back from xHigh.
            for (long k = -d; k <= d; k += 2) {
                long x = (k == -d || (k != d && bv(k - 1) < bv(k + 1))) ? bv(k + 1) : bv(k - 1) + 1;
                long y = x - k;
                while (x < n && y < m && a(xHigh - 1 - x) == b(yHigh - 1 - y)) {
                    ++x;
                    ++y;
                }
                bv(k) = x;
                if (!odd && delta - k >= -d && delta - k <= d && x + fv(delta - k) >= n) {
                    return {xHigh - x, yHigh - y};
                }
            }
        }
        return {xLow, yLow}; // not reached
    }

    std::string_view a(long i) const { return a_[static_cast<std::size_t>(i)]; }
    std::string_view b(long j) const { return b_[static_cast<std::size_t>(j)]; }
    void markRemoved(long from, long to) {
        for (long i = from; i < to; ++i) {
            removed_[static_cast<std::size_t>(i)] = true;
        }
    }
    void markAdded(long from, long to) {
        for (long j = from; j < to; ++j) {
            added_[static_cast<std::size_t>(j)] = true;
        }
    }

    Lines a_;
    Lines b_;
    std::vector<bool> removed_;
    std::vector<bool> added_;
    std::vector<long> forward_;
    std::vector<long> backward_;
};

} // namespace

std::vector<LineChange> diffLines(std::span<const std::string_view> before,
                                  std::span<const std::string_view> after) {
    return LineDiffer(before, after).changes();
}

TextLines splitTextLines(std::string_view text) {
    TextLines split;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            split.lines.push_back(text.substr(start));
            split.endsWithLineFeed = false;
            break;
        }
        split.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return split;
}

} // namespace pilotsmith
