#include "editor/change_list.h"

#include "core/line_diff.h"

namespace pilotsmith {

namespace {

// The lines of a text without their line ends.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines = splitTextLines(text).lines;
    for (std::string_view& line : lines) {
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
    }
    return lines;
}

} // namespace

std::vector<std::string> changedLinePairs(std::string_view before, std::string_view after,
                                          std::size_t mostPairs) {
    const std::vector<std::string_view> old = linesOf(before);
    const std::vector<std::string_view> now = linesOf(after);
    std::vector<std::string> listed;
    std::size_t pairs = 0;
    for (const LineChange& change : diffLines(old, now)) {
        const std::size_t count = std::max(change.oldCount, change.newCount);
        for (std::size_t i = 0; i < count; ++i, ++pairs) {
            if (pairs >= mostPairs) {
                continue; // counted for "and N more"
            }
            if (i < change.oldCount) {
                listed.push_back("- " + std::string(old[change.oldStart + i]));
            }
            if (i < change.newCount) {
                listed.push_back("+ " + std::string(now[change.newStart + i]));
            }
        }
    }
    if (pairs > mostPairs) {
        listed.push_back("and " + withThousandsSeparators(pairs - mostPairs) + " more");
    }
    return listed;
}

LineCounts countChangedLines(std::string_view before, std::string_view after) {
    LineCounts counts;
    for (const LineChange& change : diffLines(linesOf(before), linesOf(after))) {
        counts.added += change.newCount;
        counts.removed += change.oldCount;
    }
    return counts;
}

std::string withThousandsSeparators(std::size_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

} // namespace pilotsmith
