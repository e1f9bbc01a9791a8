#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace pilotsmith {

// One place where two texts differ: `oldCount` lines from `oldStart` of the old text were
// replaced by `newCount` lines from `newStart` of the new one (either count may be 0).
struct LineChange {
    std::size_t oldStart = 0;
    std::size_t oldCount = 0;
    std::size_t newStart = 0;
    std::size_t newCount = 0;

    bool operator==(const LineChange&) const = default;
};

// The shortest set of changes turning `before` into `after` (Myers' algorithm in linear
// space), in order. Common lines at both ends are passed over first, so a few changes in a
// large savegame cost little more than one look at each line.
std::vector<LineChange> diffLines(std::span<const std::string_view> before,
                                  std::span<const std::string_view> after);

// A text as lines the way diff tools see them: each line ends at a line feed, which it does
// not include (a carriage return before it stays part of the line). A last line without a line
// feed is a line too.
struct TextLines {
    std::vector<std::string_view> lines;
    bool endsWithLineFeed = true; // false when the last line has no line feed after it
};
TextLines splitTextLines(std::string_view text);

} // namespace pilotsmith
