// Routes every control event of the editor window to its handler, so that a user's click
// and a selection made by the program run exactly the same code.
#include "editor/character_editor.h"
#include "editor/step_names.h"

#include <algorithm>

namespace pilotsmith {

CharacterEditor::CharacterEditor(Dialogs& dialogs, WindowHost& host, EditorEnvironment environment)
    : dialogs_(dialogs), host_(host), environment_(std::move(environment)) {}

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

void CharacterEditor::select(LineListControl& control, int row) {
    if (selectionChanged(control, row) && &control == &controls.lstFileView) {
        lstFileView_Click();
    }
}

void CharacterEditor::select(ListControl& control, int row) {
    const UserAction action(*this, [&] { return stepNameForSelect(controls, control, row); });
    if (!selectionChanged(control, row)) {
        return;
    }
    auto& c = controls;
    if (&control == &c.lstSystems) {
        listBasesOfSystem();
    } else if (&control == &c.lstBases) {
        moveToBase();
    } else if (&control == &c.lstFactions) {
        showFaction();
    } else if (&control == &c.cmbPlayerShip) {
        changeShip();
    } else if (&control == &c.cmbPlayerEngine) {
        changeCoreEquipment(CoreEquipmentKind::engine);
    } else if (&control == &c.cmbPlayerPowerGenerator) {
        changeCoreEquipment(CoreEquipmentKind::powerGenerator);
    } else if (&control == &c.cmbPlayerShield) {
        changeCoreEquipment(CoreEquipmentKind::shield);
    } else if (&control == &c.lstPlayerEquipment) {
        lstPlayerEquipment_Click();
    } else if (&control == &c.lstPlayerForwardHardpoints) {
        lstPlayerForwardHardpoints_Click();
    } else if (&control == &c.lstPlayerLights) {
        lstPlayerLights_Click();
    } else if (&control == &c.lstPlayerTurrets) {
        lstPlayerTurrets_Click();
    } else if (&control == &c.cmbAvailableEquipment) {
        cmbAvailableEquipment_Click();
    } else if (&control == &c.cmbAvailableForwardHardpoints) {
        cmbAvailableForwardHardpoints_Click();
    } else if (&control == &c.cmbAvailableLights) {
        cmbAvailableLights_Click();
    } else if (&control == &c.cmbAvailableTurrets) {
        cmbAvailableTurrets_Click();
    } else if (&control == &c.cmbAvailableCargo) {
        cmbAvailableCargo_Click();
    } else if (&control == &c.lstPlayerCargo) {
        lstPlayerCargo_Click();
    } else if (&control == &c.lstPlayerCargoAmounts) {
        lstPlayerCargoAmounts_Click();
    }
}

void CharacterEditor::setText(TextControl& control, std::string text) {
    const UserAction action(*this, [&] { return stepNameForText(controls, control, text); });
    if (control.text == text) {
        return;
    }
    control.text = std::move(text);
    auto& c = controls;
    if (&control == &c.txtPlayerMoney) {
        setMoney();
    } else if (&control == &c.txtCargoAddNumberUnits) {
        txtCargoAddNumberUnits_Change();
    } else if (&control == &c.txtCargoModify) {
        txtCargoModify_Change();
    } else if (&control == &c.txtCargoModifyNumberUnits) {
        txtCargoModifyNumberUnits_Change();
    }
}

void CharacterEditor::setValue(RangeControl& control, int value) {
    const UserAction action(*this, [&] { return stepNameForValue(controls, control, value); });
    value = std::clamp(value, control.minimum, control.maximum);
    if (control.value == value) {
        return;
    }
    control.value = value;
    auto& c = controls;
    if (&control == &c.sldFactionPopularity) {
        applyFactionPopularity();
    } else if (&control == &c.sldAllFactionPopularity) {
        applyAllFactionsPopularity();
    } else if (&control == &c.vscCargoAddNumberUnits) {
        vscCargoAddNumberUnits_Change();
    } else if (&control == &c.vscCargoModifyNumberUnits) {
        vscCargoModifyNumberUnits_Change();
    }
}

void CharacterEditor::setChecked(CheckControl& control, bool checked) {
    control.checked = checked;
}

void CharacterEditor::click(ButtonControl& button) {
    const UserAction action(*this, [&] { return stepNameForClick(controls, button); });
    if (!button.enabled) {
        return;
    }
    auto& c = controls;
    if (&button == &c.cmdClose) {
        cmdClose_Click();
    } else if (&button == &c.cmdSave) {
        cmdSave_Click();
    } else if (&button == &c.cmdUndo) {
        undo();
    } else if (&button == &c.cmdRedo) {
        redo();
    } else if (&button == &c.cmdChangeEquipment) {
        cmdChangeEquipment_Click();
    } else if (&button == &c.cmdChangeForwardHardpoint) {
        cmdChangeForwardHardpoint_Click();
    } else if (&button == &c.cmdChangeLight) {
        cmdChangeLight_Click();
    } else if (&button == &c.cmdChangeTurret) {
        cmdChangeTurret_Click();
    } else if (&button == &c.cmdAddCargo) {
        cmdAddCargo_Click();
    } else if (&button == &c.cmdModifyCargo) {
        cmdModifyCargo_Click();
    } else if (&button == &c.cmdDeleteSelectedCargo) {
        cmdDeleteSelectedCargo_Click();
    } else if (&button == &c.cmdDeleteAllCargo) {
        cmdDeleteAllCargo_Click();
    } else if (&button == &c.cmdRefreshFileView) {
        cmdRefreshFileView_Click();
    } else if (&button == &c.cmdDeleteSelectedLine) {
        cmdDeleteSelectedLine_Click();
    } else if (&button == &c.cmdSaveFileLoadErrors) {
        cmdSaveFileLoadErrors_Click();
    }
}

} // namespace pilotsmith
