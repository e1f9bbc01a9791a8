#include "core/line_store.h"

#include <algorithm>
#include <string>
#include <utility>

namespace pilotsmith {

namespace {

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

constexpr std::size_t kProgressStep = 50'000;

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Position of the next CR or LF at or after `from`, or the text's size.
std::size_t nextLineBreak(std::string_view text, std::size_t from) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin + from;
    while (p != end && !isLineBreak(*p)) {
        ++p;
    }
    return static_cast<std::size_t>(p - begin);
}

// Reports every multiple of the progress step below `limit` that was not reported yet.
class ProgressReporter {
public:
    // `notify` may be null or empty: nothing is reported then.
    explicit ProgressReporter(const std::function<void(std::size_t)>* notify)
        : notify_(notify != nullptr && *notify ? notify : nullptr) {}

    // The reader has read every character before `limit`.
    void reachedCharacter(std::size_t limit) {
        if (notify_ == nullptr) {
            return;
        }
        while (next_ < limit) {
            (*notify_)(next_);
            next_ += kProgressStep;
        }
    }

private:
    const std::function<void(std::size_t)>* notify_;
    std::size_t next_ = 0;
};

} // namespace

LineStore::LineStore() : entries_{std::string(kSentinel)} {}

LineStore::LineStore(std::vector<std::string> entriesEndingWithSentinel)
    : entries_(std::move(entriesEndingWithSentinel)) {}

const std::string& LineStore::at(std::size_t index) const {
    return index < entries_.size() ? entries_[index] : emptyText();
}

void LineStore::set(std::size_t index, std::string text) {
    if (index >= entries_.size()) {
        entries_.resize(index + 1);
    }
    entries_[index] = std::move(text);
}

void LineStore::insert(std::size_t index, std::string text) {
    if (index > entries_.size()) {
        entries_.resize(index);
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), std::move(text));
}

std::size_t LineStore::sentinelIndex() const {
    const auto found = std::find(entries_.begin(), entries_.end(), kSentinel);
    return static_cast<std::size_t>(found - entries_.begin());
}

std::size_t LineStore::scan(std::size_t from, std::string_view key) const {
    for (std::size_t i = from; i < entries_.size(); ++i) {
        const std::string& entry = entries_[i];
        if (entry.empty()) {
            continue;
        }
        if (beginsWith(entry, key) || entry == kSentinel) {
            return i;
        }
    }
    return entries_.size();
}

bool beginsWith(std::string_view entry, std::string_view key) {
    return entry.starts_with(key);
}

bool contains(std::string_view entry, std::string_view key) {
    return entry.find(key) != std::string_view::npos;
}

Result<LineStore> readLineStore(std::string_view text, ReadMode mode,
                                const ReadNotifications& notifications) {
    if (text.size() > kMaxLineStoreBytes) {
        return Error{kLineStoreTooLarge, "The decoded savegame is too large to be read (over " +
                                             std::to_string(kMaxLineStoreBytes / (1024 * 1024)) +
                                             " MiB)."};
    }
    const bool full = mode == ReadMode::full;

    // Every CR and every LF ends an entry; one more entry for the last line and the sentinel.
    const auto breaks = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return isLineBreak(c); }));
    std::vector<std::string> entries;
    entries.reserve(breaks + 2);

    ProgressReporter progress(full ? &notifications.onProgress : nullptr);
    const bool reportLines = full && static_cast<bool>(notifications.onLine);

    std::size_t lineStart = 0;
    while (true) {
        if (!full && text.substr(lineStart).starts_with(std::string_view("tstamp ="))) {
            // The header reader stops as soon as its entry holds "tstamp =".
            entries.emplace_back("tstamp =");
            break;
        }
        const std::size_t lineEnd = nextLineBreak(text, lineStart);
        entries.emplace_back(text.substr(lineStart, lineEnd - lineStart));
        if (lineEnd == text.size()) {
            break; // the last line, with or without text, is never reported
        }
        progress.reachedCharacter(lineEnd + 1);
        if (reportLines && !entries.back().empty()) {
            notifications.onLine(entries.back());
        }
        lineStart = lineEnd + 1;
    }
    progress.reachedCharacter(text.size());

    entries.emplace_back(kSentinel);
    return LineStore(std::move(entries));
}

std::string writeLineStore(const LineStore& store) {
    const std::vector<std::string>& entries = store.entries();
    const std::size_t end = store.sentinelIndex();

    std::size_t total = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (!entries[i].empty()) {
            total += entries[i].size() + 2;
        }
    }
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < end; ++i) {
        if (!entries[i].empty()) {
            out += entries[i];
            out += "\r\n";
        }
    }
    return out;
}

std::vector<std::string> nonEmptyLines(const LineStore& store) {
    const std::vector<std::string>& entries = store.entries();
    const std::size_t end = store.sentinelIndex();
    std::vector<std::string> lines;
    lines.reserve(end);
    for (std::size_t i = 0; i < end; ++i) {
        if (!entries[i].empty()) {
            lines.push_back(entries[i]);
        }
    }
    return lines;
}

} // namespace pilotsmith
