#pragma once

#include "core/reference_tables.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pilotsmith::gamedata {

// What the generator must know about each data file it writes.
struct TableSpec {
    TableKind kind;
    std::string_view name; // "ammo": the file is GAMEDATA_ammo.txt
    std::size_t capacity;  // most data lines the editor reads
    bool nicknameTable;    // "nickname = Name" (bases, factions, systems)
};

// The seventeen tables in the order their files are tested for presence.
const std::array<TableSpec, kTableKindCount>& tableSpecs();
const TableSpec& tableSpec(TableKind kind);

std::string tableFileName(TableKind kind);  // "GAMEDATA_ammo.txt"
std::string tableEndMarker(TableKind kind); // "END AMMO"

inline constexpr std::string_view kMapInfoFile = "GAMEDATA_mapinfo.txt";

} // namespace pilotsmith::gamedata
