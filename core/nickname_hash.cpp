#include "core/nickname_hash.h"

#include "core/ascii_case.h"

#include <array>
#include <cstdio>

namespace pilotsmith {

namespace {

// CRC-style table over the reflected polynomial the game uses for nicknames.
constexpr std::array<std::uint32_t, 256> makeHashTable() {
    constexpr std::uint32_t polynomial = 0xA001u << 14;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t entry = i;
        for (int bit = 0; bit < 8; ++bit) {
            entry = (entry & 1u) ? (entry >> 1) ^ polynomial : entry >> 1;
        }
        table[i] = entry;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> hashTable = makeHashTable();

} // namespace

std::uint32_t nicknameHash(std::string_view nickname) {
    std::uint32_t hash = 0;
    for (char c : nickname) {
        hash = (hash >> 8) ^ hashTable[(hash & 0xFFu) ^ static_cast<unsigned char>(asciiLower(c))];
    }
    const std::uint32_t swapped =
        (hash >> 24) | ((hash >> 8) & 0x0000FF00u) | ((hash << 8) & 0x00FF0000u) | (hash << 24);
    return (swapped >> 2) | 0x80000000u;
}

std::string nicknameHashText(std::string_view nickname) {
    char text[16];
    std::snprintf(text, sizeof text, "%010u", static_cast<unsigned>(nicknameHash(nickname)));
    return text;
}

} // namespace pilotsmith
