#pragma once
// Savegame files that no program should trust: empty, cut short, random, huge, with NUL bytes
// or lines of many megabytes. Shared by the discovery's and the editor's robustness tests.

#include "core/savegame_codec.h"
#include "support/test_support.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace pilotsmith::test {

// Writes one hostile file into the path a test gives it.
using HostileFileWriter = std::function<void(const std::filesystem::path&)>;

// A file of these few bytes.
inline HostileFileWriter bytes(std::string content) {
    return [content = std::move(content)](const std::filesystem::path& path) {
        writeFile(path, content);
    };
}

// A file of the bytes `make` returns, made only when a test writes the file. Tables of cases
// are built before main in every test process, and each case runs in a process of its own:
// megabytes built there would be paid by every test of the executable, even by listing them.
inline HostileFileWriter bytesMadeBy(std::function<std::string()> make) {
    return [make = std::move(make)](const std::filesystem::path& path) { writeFile(path, make()); };
}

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
