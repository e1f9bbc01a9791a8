#pragma once

#include "core/savegame_codec.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace pilotsmith::bench {

// The hexadecimal form the game gives a plain ASCII description.
inline std::string descriptionHex(const std::string& description) {
    std::string hex;
    char group[5];
    for (const unsigned char c : description) {
        std::snprintf(group, sizeof group, "%04X", c);
        hex += group;
    }
    return hex;
}

// A savegame shaped like the game's: a short header with the description and the tstamp
// line first, then the player block with thousands of "visit = " lines (about 150 KB).
inline std::string generatedSavegameText(std::size_t number) {
    std::string text;
    text.reserve(160 * 1024);
    text += "[Player]\r\n";
    text += "description = " + descriptionHex("Pilot " + std::to_string(number)) + "\r\n";
    text += "tstamp = 30072215, 2748653440\r\n";
    text += "name = " + descriptionHex("Pilot") + "\r\n";
    text += "rank = 18\r\nmoney = 2500000\r\nsystem = Li01\r\nbase = Li01_01_Base\r\n";
    text += "ship_archetype = 2151746432\r\n";
    for (std::size_t i = 0; i < 30; ++i) {
        text += "house = 0.91, li_n_grp\r\n";
    }
    std::size_t hash = 2147483648u + number * 7919u;
    while (text.size() < 150 * 1024) {
        hash = 2147483648u + (hash * 1103515245u + 12345u) % 2147483647u;
        text += "visit = " + std::to_string(hash) + ", 1\r\n";
    }
    text += "[mPlayer]\r\ncan_dock = 1\r\ncan_tl = 1\r\n";
    return text;
}

// Fill `folder` with `count` encrypted savegames named save0000.fl, save0001.fl ...
inline bool writeGeneratedSavegames(const std::filesystem::path& folder, std::size_t count) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (std::size_t number = 0; number < count; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "save%04zu.fl", number);
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << encodeSavegame(generatedSavegameText(number), SavegameForm::encrypted);
        if (!out) {
            return false;
        }
    }
    return true;
}

} // namespace pilotsmith::bench
