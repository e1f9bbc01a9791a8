#pragma once

#include <string>
#include <string_view>

namespace pilotsmith::gamedata {

// A display name fit for one line of a data file: valid UTF-8 (bytes that are not UTF-8 are
// taken as Windows-1252, the game's code page), every control character and line or
// paragraph separator turned into a blank, runs of blanks folded into one, no blank at
// either end.
std::string cleanDisplayName(std::string_view text);

} // namespace pilotsmith::gamedata
