#pragma once

#include <string>
#include <string_view>

namespace pilotsmith {

// The models speak UTF-8; every Windows call takes UTF-16. Invalid input becomes U+FFFD.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace pilotsmith
