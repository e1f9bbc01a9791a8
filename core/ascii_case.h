#pragma once

// The one case fold of the program: ASCII letters only, never the user's locale. The game
// treats nicknames without regard to case this way (its hash lowercases A to Z), and a
// locale's fold would change other bytes of a savegame's text.

#include <algorithm>
#include <string>
#include <string_view>

namespace pilotsmith {

inline char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return asciiLower(c); });
    return lower;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

inline bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           equalsIgnoringAsciiCase(text.substr(0, start.size()), start);
}

} // namespace pilotsmith
