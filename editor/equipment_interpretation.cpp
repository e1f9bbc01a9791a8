// The last step of loading: the character's equip lines become the equipment lists and the
// core-equipment selections, its cargo lines the two parallel cargo lists. A hash code is
// classified by the first reference table, in a fixed order, that holds it.
#include "core/player_keys.h"
#include "editor/character_editor.h"
#include "editor/item_classification.h"

#include <string>
#include <utility>

namespace pilotsmith {

void CharacterEditor::interpretEquipment(std::size_t cursor) {
    std::size_t n = store_.scan(cursor, keys::equip);
    if (store_.isEnd(n) && cursor != 0) {
        n = store_.scan(0, keys::equip); // the lines stand above the ship line
    }
    setProgress(static_cast<int>(n));
    if (store_.isEnd(n)) {
        logLoadError("Unable to find any equip lines in the file!");
        return;
    }

    for (; !store_.isEnd(n) && !contains(store_[n], keys::lastBase); ++n) {
        const std::string_view row = store_[n];
        if (!beginsWith(row, keys::equip)) {
            continue;
        }
        // The hash code as written, or else the hash of the nickname written in its place.
        // A named variable, not a structured binding: the lambda below captures the code.
        const EquipLineItem classified = classifyEquipLine(data_, row);
        const EquipClass& found = classified.found;
        const std::string& hash = classified.hash;
        const ReferenceRow* item = found.item;
        if (item == nullptr) {
            logLoadError(std::string(row) +
                         ": Unknown hashcode!  May be a tractor beam, or scanner.");
            continue;
        }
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
        switch (found.target) {
        case EquipTarget::forwardHardpoints:
            controls_.lstPlayerForwardHardpoints.add(item->name);
            break;
        case EquipTarget::equipment:
            controls_.lstPlayerEquipment.add(item->name);
            break;
        case EquipTarget::lights:
            controls_.lstPlayerLights.add(item->name);
            break;
        case EquipTarget::turrets:
            controls_.lstPlayerTurrets.add(item->name);
            break;
        case EquipTarget::shield:
            selectCore(controls_.cmbPlayerShield, currentShieldHash_);
            break;
        case EquipTarget::engine:
            selectCore(controls_.cmbPlayerEngine, currentEngineHash_);
            break;
        case EquipTarget::power:
            selectCore(controls_.cmbPlayerPowerGenerator, currentPowerGeneratorHash_);
            break;
        }
    }
}

void CharacterEditor::interpretCargo() {
    std::size_t n = store_.scan(0, keys::cargo);
    if (store_.isEnd(n)) {
        logLoadError("Unable to find any cargo lines in the file!");
        return;
    }

    for (; !store_.isEnd(n) && !contains(store_[n], keys::lastBase); ++n) {
        const std::string_view row = store_[n];
        if (!beginsWith(row, keys::cargo)) {
            continue;
        }
        // The hash code as written, or else the hash of the nickname written in its place;
        // the amount is read from the line as if it held the hash code.
        const auto [item, line] = cargoItemForLine(data_, row);
        if (item == nullptr) {
            logLoadError(std::string(row) + ": Unknown hashcode!");
            continue;
        }
        controls_.lstPlayerCargo.add(item->name);
        controls_.lstPlayerCargoAmounts.add(cargoAmountText(keys::withoutComment(line)));
    }
    setProgress(0);
}

} // namespace pilotsmith
