#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pilotsmith {

// The key of the header line that names a savegame.
inline constexpr std::string_view kDescriptionKey = "description = ";

// The game stores a description as hexadecimal text, four digits per UTF-16 code unit, high
// byte first. Decoded to UTF-8 with surrogate pairs joined; an unpaired surrogate becomes
// U+FFFD. None when the text is not hexadecimal or its length is not a multiple of four.
std::optional<std::string> decodeDescriptionHex(std::string_view hexText);

// The description of a "description = " entry: the value starts two characters after the
// entry's first "=". None when the value does not decode.
std::optional<std::string> descriptionFromEntry(std::string_view entry);

} // namespace pilotsmith
