#include "gamedata/gamedata_writer.h"

#include "core/reference_tables.h"

namespace pilotsmith::gamedata {

std::string formatTable(const GeneratedTable& table) {
    const bool itemTable = !isNicknameTable(table.kind);
    std::string text;
    for (const auto& row : table.rows) {
        if (itemTable) {
            text += row.hashCode + " = " + row.key + ", " + row.name + "\r\n";
        } else {
            text += row.key + " = " + row.name + "\r\n";
        }
    }
    return text;
}

std::string formatMapInfo(const std::vector<MapVisit>& visits) {
    std::string text;
    for (const auto& visit : visits) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += "visit = " + std::to_string(visit.hash) + ", " + std::to_string(visit.flags);
    }
    return text;
}

} // namespace pilotsmith::gamedata
