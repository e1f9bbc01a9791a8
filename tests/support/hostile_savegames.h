#pragma once
// Savegame files that no program should trust: empty, cut short, random, huge, with NUL bytes
// or lines of many megabytes. Shared by the discovery's and the editor's robustness tests.

#include "core/savegame_codec.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace pilotsmith::test {

// Bytes from a fixed seed, so a failure can be repeated.
inline std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (auto& c : bytes) {
        c = static_cast<char>(byte(generator));
    }
    return bytes;
}

// `head`, then line after line of filler text until the file holds `size` bytes. Written in
// pieces, so the test does not hold the whole file in memory twice.
inline void writeLargeSavegame(const std::filesystem::path& path, std::string_view head,
                               std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    std::string piece;
    while (piece.size() < (1u << 20)) {
        piece += "visit = 2356457248, 1\r\n";
    }
    std::size_t written = head.size();
    while (written < size) {
        const std::size_t count = std::min(piece.size(), size - written);
        out.write(piece.data(), static_cast<std::streamsize>(count));
        written += count;
    }
}

// One line of `size` characters and no line break.
inline std::string singleLongLine(std::size_t size) {
    return std::string(size, 'x');
}

} // namespace pilotsmith::test
