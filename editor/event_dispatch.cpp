// Routes every control event of the editor window to its handler through one table, built
// once, so that a user's click and a selection made by the program run exactly the same code
// behind the same guard.
#include "editor/character_editor.h"

#include <algorithm>

namespace pilotsmith {

CharacterEditor::CharacterEditor(Dialogs& dialogs, WindowHost& host, EditorEnvironment environment)
    : dialogs_(dialogs), host_(host), environment_(std::move(environment)) {
    bindHandlers();
}

template <typename Control>
void CharacterEditor::bind(std::vector<HandlerBinding<Control>>& table,
                           Control EditorControls::*control, Handler handler, bool needsCharacter) {
    table.push_back({control, handler, needsCharacter});
}

// Every control is listed, those without a handler too, so that a control added without an
// entry here shows as unbound in the tests.
void CharacterEditor::bindHandlers() {
    using C = EditorControls;
    using E = CharacterEditor;
    const Handler none = nullptr;

    bind(textHandlers_, &C::txtPlayerName, none);
    bind(textHandlers_, &C::txtPlayerMoney, &E::setMoney);
    bind(textHandlers_, &C::lblStatus, none);
    bind(rangeHandlers_, &C::ProgressBar, none);
    bind(checkHandlers_, &C::chkRevealEntireMap, none);
    bind(checkHandlers_, &C::chkUnlockJumpgates, none);
    bind(buttonHandlers_, &C::cmdClose, &E::cmdClose_Click, false); // closes whatever happened
    bind(buttonHandlers_, &C::cmdSave, &E::cmdSave_Click);

    bind(listHandlers_, &C::cmbPlayerShip, &E::changeShip);
    bind(listHandlers_, &C::cmbPlayerEngine, &E::cmbPlayerEngine_Click);
    bind(listHandlers_, &C::cmbPlayerShield, &E::cmbPlayerShield_Click);
    bind(listHandlers_, &C::cmbPlayerPowerGenerator, &E::cmbPlayerPowerGenerator_Click);

    bind(listHandlers_, &C::lstPlayerEquipment, &E::lstPlayerEquipment_Click);
    bind(listHandlers_, &C::cmbAvailableEquipment, &E::cmbAvailableEquipment_Click);
    bind(buttonHandlers_, &C::cmdChangeEquipment, &E::cmdChangeEquipment_Click);
    bind(listHandlers_, &C::lstPlayerForwardHardpoints, &E::lstPlayerForwardHardpoints_Click);
    bind(listHandlers_, &C::cmbAvailableForwardHardpoints, &E::cmbAvailableForwardHardpoints_Click);
    bind(buttonHandlers_, &C::cmdChangeForwardHardpoint, &E::cmdChangeForwardHardpoint_Click);
    bind(listHandlers_, &C::lstPlayerLights, &E::lstPlayerLights_Click);
    bind(listHandlers_, &C::cmbAvailableLights, &E::cmbAvailableLights_Click);
    bind(buttonHandlers_, &C::cmdChangeLight, &E::cmdChangeLight_Click);
    bind(listHandlers_, &C::lstPlayerTurrets, &E::lstPlayerTurrets_Click);
    bind(listHandlers_, &C::cmbAvailableTurrets, &E::cmbAvailableTurrets_Click);
    bind(buttonHandlers_, &C::cmdChangeTurret, &E::cmdChangeTurret_Click);

    bind(listHandlers_, &C::lstPlayerCargo, &E::lstPlayerCargo_Click);
    bind(listHandlers_, &C::lstPlayerCargoAmounts, &E::lstPlayerCargoAmounts_Click);
    bind(listHandlers_, &C::cmbAvailableCargo, &E::cmbAvailableCargo_Click);
    bind(textHandlers_, &C::txtCargoAddNumberUnits, &E::txtCargoAddNumberUnits_Change);
    bind(rangeHandlers_, &C::vscCargoAddNumberUnits, &E::vscCargoAddNumberUnits_Change);
    bind(buttonHandlers_, &C::cmdAddCargo, &E::cmdAddCargo_Click);
    bind(textHandlers_, &C::txtCargoModify, &E::txtCargoModify_Change);
    bind(textHandlers_, &C::txtCargoModifyNumberUnits, &E::txtCargoModifyNumberUnits_Change);
    bind(rangeHandlers_, &C::vscCargoModifyNumberUnits, &E::vscCargoModifyNumberUnits_Change);
    bind(buttonHandlers_, &C::cmdModifyCargo, &E::cmdModifyCargo_Click);
    bind(buttonHandlers_, &C::cmdDeleteSelectedCargo, &E::cmdDeleteSelectedCargo_Click);
    bind(buttonHandlers_, &C::cmdDeleteAllCargo, &E::cmdDeleteAllCargo_Click);

    bind(listHandlers_, &C::lstSystems, &E::listBasesOfSystem);
    bind(listHandlers_, &C::lstBases, &E::moveToBase);
    bind(textHandlers_, &C::lblPlayerLocation, none);
    bind(listHandlers_, &C::lstFactions, &E::showFaction);
    bind(textHandlers_, &C::fraSelectedFaction, none);
    bind(rangeHandlers_, &C::sldFactionPopularity, &E::applyFactionPopularity);
    bind(rangeHandlers_, &C::sldAllFactionPopularity, &E::applyAllFactionsPopularity);

    bind(lineListHandlers_, &C::lstFileView, &E::lstFileView_Click);
    bind(buttonHandlers_, &C::cmdRefreshFileView, &E::cmdRefreshFileView_Click);
    bind(buttonHandlers_, &C::cmdDeleteSelectedLine, &E::cmdDeleteSelectedLine_Click);
    bind(textHandlers_, &C::txtPlayerFileName, none);

    bind(listHandlers_, &C::lstFileLoadErrors, none);
    // Saving what the load reported needs no character: a failed load may have reported.
    bind(buttonHandlers_, &C::cmdSaveFileLoadErrors, &E::cmdSaveFileLoadErrors_Click, false);
}

// The one guard of every event: the control must be this editor's; a user's event on a
// disabled control is refused; a handler that works on the character runs only while one is
// loaded, and only when `change` actually changed the control.
template <typename Control, typename Change>
bool CharacterEditor::dispatch(const std::vector<HandlerBinding<Control>>& table,
                               const Control& control, EventSource source, Change change) {
    const auto binding = std::find_if(table.begin(), table.end(), [&](const auto& entry) {
        return &(controls_.*entry.control) == &control;
    });
    if (binding == table.end()) {
        return false;
    }
    Control& owned = controls_.*binding->control;
    if (source == EventSource::user && !owned.enabled) {
        return false;
    }
    if (change(owned) && binding->handler != nullptr &&
        (characterLoaded_ || !binding->needsCharacter)) {
        (this->*binding->handler)();
    }
    return true;
}

namespace {

// Moves the selection to `row`. Whether the row's handler runs: not for a row outside the
// list, nor for the row already selected, nor for clearing the selection.
template <typename Row> bool selectionChanged(BasicListControl<Row>& control, int row) {
    if (row < -1 || row >= control.count() || control.selected == row) {
        return false;
    }
    control.selected = row;
    return row != -1;
}

} // namespace

bool CharacterEditor::selectRow(const ListControl& control, int row, EventSource source) {
    return dispatch(listHandlers_, control, source,
                    [row](ListControl& owned) { return selectionChanged(owned, row); });
}

bool CharacterEditor::changeText(const TextControl& control, std::string text, EventSource source) {
    return dispatch(textHandlers_, control, source, [&text](TextControl& owned) {
        if (owned.text == text) {
            return false;
        }
        owned.text = std::move(text);
        return true;
    });
}

bool CharacterEditor::changeValue(const RangeControl& control, int value, EventSource source) {
    return dispatch(rangeHandlers_, control, source, [value](RangeControl& owned) {
        const int clamped = std::clamp(value, owned.minimum, owned.maximum);
        if (owned.value == clamped) {
            return false;
        }
        owned.value = clamped;
        return true;
    });
}

bool CharacterEditor::select(const ListControl& control, int row) {
    return selectRow(control, row, EventSource::user);
}

bool CharacterEditor::select(const LineListControl& control, int row) {
    return dispatch(lineListHandlers_, control, EventSource::user,
                    [row](LineListControl& owned) { return selectionChanged(owned, row); });
}

bool CharacterEditor::setText(const TextControl& control, std::string text) {
    return changeText(control, std::move(text), EventSource::user);
}

bool CharacterEditor::setValue(const RangeControl& control, int value) {
    return changeValue(control, value, EventSource::user);
}

bool CharacterEditor::setChecked(const CheckControl& control, bool checked) {
    return dispatch(checkHandlers_, control, EventSource::user, [checked](CheckControl& owned) {
        const bool changed = owned.checked != checked;
        owned.checked = checked;
        return changed;
    });
}

bool CharacterEditor::click(const ButtonControl& button) {
    return dispatch(buttonHandlers_, button, EventSource::user,
                    [](ButtonControl&) { return true; });
}

namespace {

template <typename Table>
const auto* findIn(const Table& table, const EditorControls& controls, const void* control) {
    for (const auto& entry : table) {
        if (static_cast<const void*>(&(controls.*entry.control)) == control) {
            return &entry;
        }
    }
    return static_cast<const typename Table::value_type*>(nullptr);
}

} // namespace

bool CharacterEditor::isBound(const void* control) const {
    return findIn(listHandlers_, controls_, control) != nullptr ||
           findIn(lineListHandlers_, controls_, control) != nullptr ||
           findIn(textHandlers_, controls_, control) != nullptr ||
           findIn(rangeHandlers_, controls_, control) != nullptr ||
           findIn(checkHandlers_, controls_, control) != nullptr ||
           findIn(buttonHandlers_, controls_, control) != nullptr;
}

bool CharacterEditor::hasHandler(const void* control) const {
    const auto handled = [&](const auto& table) {
        const auto* entry = findIn(table, controls_, control);
        return entry != nullptr && entry->handler != nullptr;
    };
    return handled(listHandlers_) || handled(lineListHandlers_) || handled(textHandlers_) ||
           handled(rangeHandlers_) || handled(checkHandlers_) || handled(buttonHandlers_);
}

void CharacterEditor::Form_Unload() {
    characterLoaded_ = false;
}

} // namespace pilotsmith
