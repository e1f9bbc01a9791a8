// The one step from the typed character snapshot to the JSON of `show --json`.
#include "cli/snapshot_json.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace pilotsmith::cli {

namespace {

template <typename T> nlohmann::json valueOrNull(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

void writeSnapshotJson(std::ostream& out, const CharacterSnapshot& character,
                       const std::vector<std::string_view>& fileView) {
    nlohmann::json cargo = nlohmann::json::array();
    for (const auto& item : character.cargo) {
        cargo.push_back({{"name", item.name}, {"amount", valueOrNull(item.count)}});
    }
    nlohmann::json factions = nlohmann::json::array();
    for (const auto& faction : character.factions) {
        factions.push_back({{"name", valueOrNull(faction.name)},
                            {"nickname", faction.nickname},
                            {"reputation", faction.reputation}});
    }
    nlohmann::json lines = nlohmann::json::array();
    for (const std::string_view line : fileView) {
        lines.push_back(std::string(line));
    }
    const nlohmann::json json = {
        {"money", valueOrNull(character.money)},
        {"system", valueOrNull(character.system)},
        {"base", valueOrNull(character.base)},
        {"location", character.location},
        {"ship", valueOrNull(character.ship)},
        {"engine", valueOrNull(character.engine)},
        {"powerGenerator", valueOrNull(character.powerGenerator)},
        {"shield", valueOrNull(character.shield)},
        {"forwardHardpoints", character.forwardHardpoints},
        {"equipment", character.equipment},
        {"lights", character.lights},
        {"turrets", character.turrets},
        {"cargo", std::move(cargo)},
        {"factions", std::move(factions)},
        {"loadErrors", character.loadErrors},
        {"fileView", std::move(lines)},
    };
    // Savegame text is not always valid UTF-8; such bytes show as U+FFFD.
    out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace pilotsmith::cli
