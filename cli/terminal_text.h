#pragma once

#include <string>
#include <string_view>

namespace pilotsmith::cli {

// Text from a savegame or a file name, safe to print one record per line: tab, line feed and
// carriage return become \t, \n and \r, other control characters (C0, DEL and the C1 range)
// \xHH or \u00HH. Everything else, backslashes included, is printed as it is.
std::string escapeControlCharacters(std::string_view text);

// The same, in double quotes, for messages that repeat what the user typed.
std::string quotedForMessage(std::string_view text);

} // namespace pilotsmith::cli
