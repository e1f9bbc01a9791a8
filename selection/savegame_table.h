#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pilotsmith {

// One accepted savegame: the decoded description shown in the list and the .fl file.
struct SavegameEntry {
    std::string description;
    std::filesystem::path path;
};

// The accepted savegames in discovery order (alphabetical by file name). Filled once and
// never re-sorted: the sorted list resolves a selection by its text, not its position.
using SavegameTable = std::vector<SavegameEntry>;

// The descriptions of the table, in discovery order.
std::vector<std::string> descriptionsOf(const SavegameTable& savegameTable);

// The path of the savegame listed under `description`: the walk stops at the first row with
// that description or at the end of the filled rows. Empty when no row matches.
std::filesystem::path pathForDescription(const SavegameTable& savegameTable,
                                         const std::string& description);

} // namespace pilotsmith
