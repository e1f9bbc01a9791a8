// The last step of loading: the character's equip lines become the equipment lists and the
// core-equipment selections, its cargo lines the two parallel cargo lists. A hash code is
// classified by the first reference table, in a fixed order, that holds it.
#include "core/player_keys.h"
#include "editor/character_editor.h"
#include "editor/table_search_orders.h"

#include <array>
#include <string>

namespace pilotsmith {

namespace {

// Where an equip line's item is shown, by the table that first holds its code.
enum class EquipTarget { forwardHardpoints, equipment, lights, turrets, shield, engine, power };

struct EquipClass {
    TableKind table;
    EquipTarget target;
};

// A code held by two tables goes where the earlier one says (a light that is also a gun is a
// light).
constexpr std::array<EquipClass, 10> kEquipOrder = {{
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

// The amount of a cargo line: from character 21 up to the next ",". A line with no comma
// there (a count without further fields) gives the rest of the line, so the item is still
// listed with the count it shows.
std::string cargoAmountText(std::string_view row) {
    std::string count;
    if (keys::cargoCountText(row, count)) {
        return count;
    }
    constexpr std::size_t kCountStart = 20; // character 21
    return row.size() > kCountStart ? std::string(row.substr(kCountStart)) : std::string();
}

} // namespace

void CharacterEditor::interpretEquipment(std::size_t cursor) {
    std::size_t n = store.scan(cursor, keys::equip);
    setProgress(static_cast<int>(n));
    if (store.isEnd(n)) {
        logLoadError("Unable to find any equip lines in the file!");
        return;
    }

    for (; !store.isEnd(n) && !contains(store[n], keys::lastBase); ++n) {
        const std::string_view row = store[n];
        if (!beginsWith(row, keys::equip)) {
            continue;
        }
        const std::string hash = keys::hashTextOf(row);
        bool known = false;
        for (const auto& candidate : kEquipOrder) {
            const ReferenceRow* item = data.table(candidate.table).findRowByHashCode(hash);
            if (item == nullptr) {
                continue;
            }
            known = true;
            // The remembered code is set before the entry is selected: the selection runs
            // changeCoreEquipment, which finds the fitted line by that code.
            const auto selectCore = [&](ListControl& list, std::string& remembered) {
                const int entry = list.indexOf(item->name);
                if (entry >= 0) {
                    remembered = hash;
                    list.enabled = true;
                    select(list, entry);
                }
            };
            switch (candidate.target) {
            case EquipTarget::forwardHardpoints:
                controls.lstPlayerForwardHardpoints.add(item->name);
                break;
            case EquipTarget::equipment:
                controls.lstPlayerEquipment.add(item->name);
                break;
            case EquipTarget::lights:
                controls.lstPlayerLights.add(item->name);
                break;
            case EquipTarget::turrets:
                controls.lstPlayerTurrets.add(item->name);
                break;
            case EquipTarget::shield:
                selectCore(controls.cmbPlayerShield, currentShieldHash);
                break;
            case EquipTarget::engine:
                selectCore(controls.cmbPlayerEngine, currentEngineHash);
                break;
            case EquipTarget::power:
                selectCore(controls.cmbPlayerPowerGenerator, currentPowerGeneratorHash);
                break;
            }
            break;
        }
        if (!known) {
            logLoadError(std::string(row) +
                         ": Unknown hashcode!  May be a tractor beam, or scanner.");
        }
    }
}

void CharacterEditor::interpretCargo() {
    std::size_t n = store.scan(0, keys::cargo);
    if (store.isEnd(n)) {
        logLoadError("Unable to find any cargo lines in the file!");
        return;
    }

    for (; !store.isEnd(n) && !contains(store[n], keys::lastBase); ++n) {
        const std::string_view row = store[n];
        if (!beginsWith(row, keys::cargo)) {
            continue;
        }
        const std::string hash = keys::hashTextOf(row);
        const ReferenceRow* item = nullptr;
        for (TableKind table : kCargoSearchOrder) {
            item = data.table(table).findRowByHashCode(hash);
            if (item != nullptr) {
                break;
            }
        }
        if (item == nullptr) {
            logLoadError(std::string(row) + ": Unknown hashcode!");
            continue;
        }
        controls.lstPlayerCargo.add(item->name);
        controls.lstPlayerCargoAmounts.add(cargoAmountText(row));
    }
    setProgress(0);
}

} // namespace pilotsmith
