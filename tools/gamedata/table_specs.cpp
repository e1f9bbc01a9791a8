#include "tools/gamedata/table_specs.h"

#include <algorithm>

namespace pilotsmith::gamedata {

const std::array<TableSpec, kTableKindCount>& tableSpecs() {
    static const std::array<TableSpec, kTableKindCount> specs = {{
        {TableKind::ammo, "ammo", 1000, false},
        {TableKind::bases, "bases", 1000, true},
        {TableKind::cargo, "cargo", 1000, false},
        {TableKind::countermeasures, "countermeasures", 1000, false},
        {TableKind::engines, "engines", 1000, false},
        {TableKind::factions, "factions", 1000, true},
        {TableKind::guns, "guns", 2000, false},
        {TableKind::mines, "mines", 2000, false},
        {TableKind::projectiles, "projectiles", 2000, false},
        {TableKind::lights, "lights", 2000, false},
        {TableKind::scanners, "scanners", 1000, false},
        {TableKind::shields, "shields", 2000, false},
        {TableKind::ships, "ships", 1000, false},
        {TableKind::systems, "systems", 1000, true},
        {TableKind::thrusters, "thrusters", 2000, false},
        {TableKind::turrets, "turrets", 2000, false},
        {TableKind::powergenerators, "powergenerators", 2000, false},
    }};
    return specs;
}

const TableSpec& tableSpec(TableKind kind) {
    const auto& specs = tableSpecs();
    return *std::find_if(specs.begin(), specs.end(),
                         [kind](const TableSpec& spec) { return spec.kind == kind; });
}

std::string tableFileName(TableKind kind) {
    return "GAMEDATA_" + std::string(tableSpec(kind).name) + ".txt";
}

std::string tableEndMarker(TableKind kind) {
    std::string marker = "END " + std::string(tableSpec(kind).name);
    std::transform(marker.begin(), marker.end(), marker.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
    return marker;
}

} // namespace pilotsmith::gamedata
