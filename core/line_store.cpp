#include "core/line_store.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <utility>

namespace pilotsmith {

namespace {

constexpr std::size_t kProgressStep = 50'000;

// Finds the line breaks of a text in order. memchr looks for each kind of break once, so a
// text of CR LF lines is searched twice over in wide steps instead of character by character.
class LineBreakFinder {
public:
    explicit LineBreakFinder(std::string_view text)
        : text_(text), nextCr_(find('\r', 0)), nextLf_(find('\n', 0)) {}

    // Position of the next CR or LF at or after `from`, or the text's size.
    std::size_t next(std::size_t from) {
        if (nextCr_ < from) {
            nextCr_ = find('\r', from);
        }
        if (nextLf_ < from) {
            nextLf_ = find('\n', from);
        }
        return std::min(nextCr_, nextLf_);
    }

private:
    std::size_t find(char c, std::size_t from) const {
        const void* found = std::memchr(text_.data() + from, c, text_.size() - from);
        return found == nullptr
                   ? text_.size()
                   : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
    }

    std::string_view text_;
    // The next break of each kind not before the last `from`; the size when none is left.
    std::size_t nextCr_;
    std::size_t nextLf_;
};

// Counts in blocks of at most 255 characters into one byte, branch-free: a loop the compiler
// turns into wide compares.
std::size_t countLineBreaks(std::string_view text) {
    std::size_t count = 0;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const std::size_t block = std::min<std::size_t>(left, 255);
        unsigned char inBlock = 0;
        for (std::size_t i = 0; i < block; ++i) {
            inBlock = static_cast<unsigned char>(inBlock + ((p[i] == '\r') | (p[i] == '\n')));
        }
        count += inBlock;
        p += block;
        left -= block;
    }
    return count;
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

LineStore::LineStore() : texts_(std::make_shared<Texts>()) {
    entries_.push_back(keep(std::string(kSentinel)));
}

LineStore::LineStore(std::vector<std::string> entriesEndingWithSentinel)
    : texts_(std::make_shared<Texts>()) {
    entries_.reserve(entriesEndingWithSentinel.size());
    for (auto& entry : entriesEndingWithSentinel) {
        entries_.push_back(keep(std::move(entry)));
    }
}

LineStore::LineStore(OverText, std::string decoded)
    : texts_(std::make_shared<Texts>(Texts{std::move(decoded), {}})) {}

LineStore::Entry LineStore::keep(std::string text) {
    if (text.empty()) {
        return {};
    }
    Entry entry;
    entry.offset = static_cast<std::uint32_t>(texts_->edited.size());
    entry.edited = 1;
    texts_->edited.push_back(std::move(text));
    return entry;
}

void LineStore::set(std::size_t index, std::string text) {
    if (index >= entries_.size()) {
        entries_.resize(index + 1);
    }
    entries_[index] = keep(std::move(text));
}

void LineStore::blank(std::size_t index) {
    set(index, std::string());
}

void LineStore::insert(std::size_t index, std::string text) {
    if (index > entries_.size()) {
        entries_.resize(index);
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), keep(std::move(text)));
}

std::size_t LineStore::sentinelIndex() const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (isSentinel(i)) {
            return i;
        }
    }
    return entries_.size();
}

std::vector<std::string> LineStore::entries() const {
    std::vector<std::string> texts;
    texts.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        texts.emplace_back(at(i));
    }
    return texts;
}

std::vector<std::string_view> LineStore::nonEmptyEntries() const {
    const std::size_t end = sentinelIndex();
    std::vector<std::string_view> lines;
    lines.reserve(end);
    for (std::size_t i = 0; i < end; ++i) {
        if (const std::string_view line = at(i); !line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::size_t LineStore::scan(std::size_t from, std::string_view key) const {
    for (std::size_t i = from; i < entries_.size(); ++i) {
        const std::string_view entry = at(i);
        if (entry.empty()) {
            continue;
        }
        if (beginsWith(entry, key) || entry == kSentinel) {
            return i;
        }
    }
    return entries_.size();
}

Result<LineStore> readLineStore(std::string text, ReadMode mode,
                                const ReadNotifications& notifications) {
    if (text.size() > kMaxLineStoreBytes) {
        return Error{kLineStoreTooLarge, "The decoded savegame is too large to be read (over " +
                                             std::to_string(kMaxLineStoreBytes / (1024 * 1024)) +
                                             " MiB)."};
    }
    const bool full = mode == ReadMode::full;
    LineStore store(LineStore::OverText{}, std::move(text));
    const std::string_view all = store.texts_->decoded;

    // Every CR and every LF ends an entry; one more entry for the last line and the sentinel.
    std::vector<LineStore::Entry>& entries = store.entries_;
    const std::size_t breakCount = full ? countLineBreaks(all) : 0;
    entries.reserve(full ? breakCount + 2 : 8);
    if (full && notifications.onLineCount) {
        notifications.onLineCount(breakCount);
    }

    ProgressReporter progress(full ? &notifications.onProgress : nullptr);
    const bool reportLines = full && static_cast<bool>(notifications.onLine);
    LineBreakFinder breaks(all);

    constexpr std::string_view kHeadEnd = "tstamp =";
    std::size_t lineStart = 0;
    while (true) {
        if (!full && all.substr(lineStart).starts_with(kHeadEnd)) {
            // The header reader stops as soon as its entry holds "tstamp =".
            entries.push_back(store.keep(std::string(kHeadEnd)));
            break;
        }
        const std::size_t lineEnd = breaks.next(lineStart);
        const std::string_view line = all.substr(lineStart, lineEnd - lineStart);
        LineStore::Entry entry;
        entry.offset = static_cast<std::uint32_t>(lineStart);
        entry.length = static_cast<std::uint32_t>(line.size()) & 0x7FFFFFFFu;
        entries.push_back(entry);
        if (lineEnd == all.size()) {
            break; // the last line, with or without text, is never reported
        }
        progress.reachedCharacter(lineEnd + 1);
        if (reportLines && !line.empty()) {
            notifications.onLine(line);
        }
        lineStart = lineEnd + 1;
    }
    progress.reachedCharacter(all.size());

    entries.push_back(store.keep(std::string(kSentinel)));
    return store;
}

std::string writeLineStore(const LineStore& store) {
    const std::size_t end = store.sentinelIndex();

    std::size_t total = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (!store[i].empty()) {
            total += store[i].size() + 2;
        }
    }
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < end; ++i) {
        if (!store[i].empty()) {
            out += store[i];
            out += "\r\n";
        }
    }
    return out;
}

std::vector<std::string> nonEmptyLines(const LineStore& store) {
    const std::vector<std::string_view> lines = store.nonEmptyEntries();
    return {lines.begin(), lines.end()};
}

} // namespace pilotsmith
