#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pilotsmith {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Every byte as its Windows-1252 character, in UTF-8. The five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) become the control characters of the same number.
std::string windows1252ToUtf8(std::string_view bytes);

// Text files written by hand come in either encoding: valid UTF-8 is kept (a leading byte
// order mark dropped), anything else is read as Windows-1252.
std::string textFileToUtf8(std::string_view bytes);

// Byte position just after the character starting at `position` in valid UTF-8 text.
std::size_t nextCharacter(std::string_view text, std::size_t position);
// Byte position where the character ending just before `position` starts.
std::size_t previousCharacter(std::string_view text, std::size_t position);
// Number of characters (code points) of valid UTF-8 text.
std::size_t characterCount(std::string_view text);

} // namespace pilotsmith
