#include "selection/savegame_table.h"

namespace pilotsmith {

std::vector<std::string> descriptionsOf(const SavegameTable& savegameTable) {
    std::vector<std::string> descriptions;
    descriptions.reserve(savegameTable.size());
    for (const auto& entry : savegameTable) {
        descriptions.push_back(entry.description);
    }
    return descriptions;
}

std::filesystem::path pathForDescription(const SavegameTable& savegameTable,
                                         const std::string& description) {
    // Rows past the filled ones read as an empty description and an empty path.
    for (const auto& entry : savegameTable) {
        if (entry.description == description || entry.description.empty()) {
            return entry.path;
        }
    }
    return {};
}

} // namespace pilotsmith
