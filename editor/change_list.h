#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pilotsmith {

// How many removed/added pairs the save question lists before "and N more".
inline constexpr std::size_t kListedChangePairs = 15;

// The lines that differ between two savegame texts, as the save question lists them: each
// change's removed lines paired with its added lines ("- old", "+ new"), at most `mostPairs`
// pairs, then "and N more". Line ends are not compared (a line read with CR LF and written
// with CR LF is the same line); empty when the texts hold the same lines.
std::vector<std::string> changedLinePairs(std::string_view before, std::string_view after,
                                          std::size_t mostPairs = kListedChangePairs);

// How many lines one save-time option adds and removes.
struct LineCounts {
    std::size_t added = 0;
    std::size_t removed = 0;
};
LineCounts countChangedLines(std::string_view before, std::string_view after);

// 3812 as "3,812".
std::string withThousandsSeparators(std::size_t number);

} // namespace pilotsmith
