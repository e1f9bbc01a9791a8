#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pilotsmith::gamedata {

// Append one Unicode code point to UTF-8 text.
void appendUtf8(std::string& text, std::uint32_t codePoint);

// UTF-16LE code units (two bytes each) as UTF-8; an unpaired surrogate becomes U+FFFD and a
// trailing odd byte is dropped.
std::string utf16LeToUtf8(std::string_view bytes);

// A display name fit for one line of a data file: valid UTF-8 (bytes that are not UTF-8 are
// taken as Windows-1252, the game's code page), every control character and line or
// paragraph separator turned into a blank, runs of blanks folded into one, no blank at
// either end.
std::string cleanDisplayName(std::string_view text);

} // namespace pilotsmith::gamedata
