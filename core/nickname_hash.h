#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pilotsmith {

// The game's 32-bit identifier of a nickname (case-insensitive; top bit always set).
std::uint32_t nicknameHash(std::string_view nickname);

// The hash as savegames write it: decimal, 10 digits.
std::string nicknameHashText(std::string_view nickname);

} // namespace pilotsmith
