// Ship and core equipment: choosing a ship rewrites the ship line; choosing an engine, power
// generator or shield rewrites the fitted piece's equip line, found by its remembered code.
#include "core/player_keys.h"
#include "core/project_info.h"
#include "editor/character_editor.h"

namespace pilotsmith {

void CharacterEditor::changeShip() {
    // The load's own selection of the ship rewrites nothing.
    if (interpretingLoad_) {
        return;
    }
    const ReferenceRow* ship =
        data_.table(TableKind::ships).findRowByName(controls_.cmbPlayerShip.selectedText());
    if (ship == nullptr) {
        return;
    }
    const std::size_t line = store_.scan(0, keys::shipArchetype);
    if (store_.isEnd(line)) {
        dialogs_.showMessage("Cannot find ship_archetype line in memory! Please report this bug "
                             "(and send your .fl file) to " +
                             std::string(kSupportAddress));
        return;
    }
    store_.set(line, keys::shipLine(ship->hashCode));
    if (loadFinished_) {
        reportLoadoutAfterShipChange();
    }
}

void CharacterEditor::changeCoreEquipment(CoreEquipmentKind kind) {
    // The load's own selection of the fitted piece rewrites nothing.
    if (interpretingLoad_) {
        return;
    }
    struct Kind {
        ListControl& list;
        TableKind table;
        std::string& remembered;
        const char* missingLineMessage;
    };
    const Kind piece = [&]() -> Kind {
        switch (kind) {
        case CoreEquipmentKind::engine:
            return {controls_.cmbPlayerEngine, TableKind::engines, currentEngineHash_,
                    "Cannot find the original engine line in memory! Please report this bug (and "
                    "send your .fl file) to "};
        case CoreEquipmentKind::powerGenerator:
            return {controls_.cmbPlayerPowerGenerator, TableKind::powergenerators,
                    currentPowerGeneratorHash_,
                    "Cannot find the original power generator line in memory! Please report this "
                    "bug (and send your .fl file) to "};
        case CoreEquipmentKind::shield:
            break;
        }
        return {controls_.cmbPlayerShield, TableKind::shields, currentShieldHash_,
                "Cannot find the original shield line in memory! Please report this bug (and "
                "send your .fl file) to "};
    }();

    const ReferenceRow* chosen = data_.table(piece.table).findRowByName(piece.list.selectedText());
    if (chosen == nullptr) {
        return;
    }
    // The fitted line, by its hash code or by the nickname that has it.
    std::size_t line = 0;
    while (!store_.isEnd(line) && !keys::namesItem(store_[line], keys::equip, piece.remembered)) {
        ++line;
    }
    if (store_.isEnd(line)) {
        dialogs_.showMessage(piece.missingLineMessage + std::string(kSupportAddress));
        return;
    }
    store_.set(line, keys::equipReplacement(store_[line], chosen->hashCode));
    piece.remembered = chosen->hashCode;
}

} // namespace pilotsmith
