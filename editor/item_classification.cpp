// How a savegame's equip and cargo lines are read: the table order that classifies a hash
// code, shared by the load (which fills the lists) and the character snapshot.
#include "editor/item_classification.h"

#include "core/player_keys.h"

#include <array>

namespace pilotsmith {

namespace {

struct EquipOrderEntry {
    TableKind table;
    EquipTarget target;
};

constexpr std::array<EquipOrderEntry, 10> kEquipOrder = {{
    {TableKind::projectiles, EquipTarget::forwardHardpoints},
    {TableKind::countermeasures, EquipTarget::equipment},
    {TableKind::lights, EquipTarget::lights},
    {TableKind::shields, EquipTarget::shield},
    {TableKind::guns, EquipTarget::forwardHardpoints},
    {TableKind::turrets, EquipTarget::turrets},
    {TableKind::engines, EquipTarget::engine},
    {TableKind::thrusters, EquipTarget::equipment},
    {TableKind::powergenerators, EquipTarget::power},
    {TableKind::mines, EquipTarget::equipment},
}};

constexpr std::array<TableKind, 9> kCargoOrder = {
    TableKind::ammo,      TableKind::cargo,       TableKind::countermeasures,
    TableKind::guns,      TableKind::projectiles, TableKind::shields,
    TableKind::thrusters, TableKind::turrets,     TableKind::mines,
};

} // namespace

EquipClass classifyEquip(const ReferenceData& data, std::string_view hash) {
    for (const auto& candidate : kEquipOrder) {
        if (const ReferenceRow* item = data.table(candidate.table).findRowByHashCode(hash)) {
            return {item, candidate.target};
        }
    }
    return {};
}

const ReferenceRow* cargoItemFor(const ReferenceData& data, std::string_view hash) {
    for (const TableKind table : kCargoOrder) {
        if (const ReferenceRow* item = data.table(table).findRowByHashCode(hash)) {
            return item;
        }
    }
    return nullptr;
}

std::string cargoAmountText(std::string_view line) {
    std::string count;
    if (keys::cargoCountText(line, count)) {
        return count;
    }
    constexpr std::size_t kCountStart = 20; // character 21
    return line.size() > kCountStart ? std::string(line.substr(kCountStart)) : std::string();
}

} // namespace pilotsmith
