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

std::string pathText(const std::filesystem::path& path) {
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path pathFromText(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace pilotsmith
