// The last step of loading: the character's equip lines become the equipment lists and the
// core-equipment selections, its cargo lines the two parallel cargo lists. A hash code is
// classified by the first reference table, in a fixed order, that holds it.
#include "core/player_keys.h"
#include "editor/character_editor.h"

#include <array>
#include <string>
#include <utility>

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

constexpr std::array<TableKind, 9> kCargoOrder = {
    TableKind::ammo,      TableKind::cargo,       TableKind::countermeasures,
    TableKind::guns,      TableKind::projectiles, TableKind::shields,
    TableKind::thrusters, TableKind::turrets,     TableKind::mines,
};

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
    const auto atSentinel = [this](std::size_t n) {
        return n >= store.size() || store.isSentinel(n);
    };

    std::size_t n = store.scan(cursor, keys::equip);
    if (atSentinel(n) && cursor != 0) {
        n = store.scan(0, keys::equip); // the lines stand above the ship line
    }
    setProgress(static_cast<int>(n));
    if (atSentinel(n)) {
        logLoadError("Unable to find any equip lines in the file!");
        return;
    }

    for (; !atSentinel(n) && !contains(store[n], keys::lastBase); ++n) {
        const std::string_view row = store[n];
        if (!beginsWith(row, keys::equip)) {
            continue;
        }
        // The hash code as written, or else the hash of the nickname written in its place.
        std::string hash = keys::hashTextOf(row);
        const EquipClass* found = nullptr;
        const ReferenceRow* item = nullptr;
        const auto classify = [&]() {
            for (const auto& candidate : kEquipOrder) {
                item = data.table(candidate.table).findRowByHashCode(hash);
                if (item != nullptr) {
                    found = &candidate;
                    return;
                }
            }
        };
        classify();
        if (found == nullptr) {
            if (auto nicknameHash = keys::nicknameItemHash(row)) {
                hash = std::move(*nicknameHash);
                classify();
            }
        }
        if (found == nullptr) {
            logLoadError(std::string(row) +
                         ": Unknown hashcode!  May be a tractor beam, or scanner.");
            continue;
        }
        {
            const EquipClass& candidate = *found;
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
        }
    }
}

void CharacterEditor::interpretCargo() {
    const auto atSentinel = [this](std::size_t n) {
        return n >= store.size() || store.isSentinel(n);
    };

    std::size_t n = store.scan(0, keys::cargo);
    if (atSentinel(n)) {
        logLoadError("Unable to find any cargo lines in the file!");
        return;
    }

    for (; !atSentinel(n) && !contains(store[n], keys::lastBase); ++n) {
        const std::string_view row = store[n];
        if (!beginsWith(row, keys::cargo)) {
            continue;
        }
        const auto itemFor = [&](const std::string& hash) -> const ReferenceRow* {
            for (TableKind table : kCargoOrder) {
                if (const ReferenceRow* item = data.table(table).findRowByHashCode(hash)) {
                    return item;
                }
            }
            return nullptr;
        };
        // The hash code as written, or else the hash of the nickname written in its place;
        // the amount is read from the line as if it held the hash code.
        std::string line(row);
        const ReferenceRow* item = itemFor(keys::hashTextOf(row));
        if (item == nullptr) {
            if (const auto nicknameHash = keys::nicknameItemHash(row)) {
                item = itemFor(*nicknameHash);
                line = keys::inHashCodeForm(row, *nicknameHash);
            }
        }
        if (item == nullptr) {
            logLoadError(std::string(row) + ": Unknown hashcode!");
            continue;
        }
        controls.lstPlayerCargo.add(item->name);
        controls.lstPlayerCargoAmounts.add(cargoAmountText(keys::withoutComment(line)));
    }
    setProgress(0);
}

} // namespace pilotsmith
