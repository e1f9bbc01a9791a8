#pragma once

#include "core/result.h"
#include "gamedata/generated_table.h"
#include "gamedata/universe_reader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pilotsmith::gamedata {

// The bytes of a data file: "HASH = nickname, Name" (item tables) or "nickname = Name"
// (bases, factions, systems), each line ended by CR LF, UTF-8.
std::string formatTable(const GeneratedTable& table);

// The bytes of GAMEDATA_mapinfo.txt: "visit = HASH, FLAGS" lines joined by CR LF. The last
// line has no line end of its own: the editor puts the whole file into one line of the
// savegame and ends that line itself.
std::string formatMapInfo(const std::vector<MapVisit>& visits);

} // namespace pilotsmith::gamedata
