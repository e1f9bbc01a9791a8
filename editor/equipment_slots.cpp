// The four equipment slot frames of the "Equipment" tab: a list of what is mounted, a
// drop-down of what may replace it and an OK button. A replacement rewrites the hash code of
// one "equip = " line and keeps the rest of the line.
#include "core/player_keys.h"
#include "core/project_info.h"
#include "editor/character_editor.h"

namespace pilotsmith {

namespace {

// The order in which a display name is resolved to a hash code for equipment lines; a name
// in several tables resolves to the first of them.
constexpr std::initializer_list<TableKind> kEquipmentSearchOrder = {
    TableKind::mines,           TableKind::projectiles, TableKind::countermeasures,
    TableKind::lights,          TableKind::shields,     TableKind::guns,
    TableKind::turrets,         TableKind::engines,     TableKind::thrusters,
    TableKind::powergenerators,
};

const std::string kEquipmentNotFound =
    std::string("Equipment not found in inputfile?!  Please report this bug (and send this .fl "
                "file) to ") +
    kSupportAddress + "!";
const std::string kEquipmentLineNotFound =
    std::string("Can't find equipment line to modify!  Please report this bug (and send this .fl "
                "file) to ") +
    kSupportAddress + "!";

} // namespace

// One slot family: its controls and whether a change asks first.
struct CharacterEditor::SlotFamily {
    ListControl EditorControls::*mounted;
    ListControl EditorControls::*offered;
    ButtonControl EditorControls::*change;
    bool asksConfirmation;

    static const SlotFamily equipment;
    static const SlotFamily forwardHardpoints;
    static const SlotFamily lights;
    static const SlotFamily turrets;
};

// Only the equipment frame asks first: a thruster put where a dropper was may surprise.
const CharacterEditor::SlotFamily CharacterEditor::SlotFamily::equipment{
    &EditorControls::lstPlayerEquipment, &EditorControls::cmbAvailableEquipment,
    &EditorControls::cmdChangeEquipment, true};
const CharacterEditor::SlotFamily CharacterEditor::SlotFamily::forwardHardpoints{
    &EditorControls::lstPlayerForwardHardpoints, &EditorControls::cmbAvailableForwardHardpoints,
    &EditorControls::cmdChangeForwardHardpoint, false};
const CharacterEditor::SlotFamily CharacterEditor::SlotFamily::lights{
    &EditorControls::lstPlayerLights, &EditorControls::cmbAvailableLights,
    &EditorControls::cmdChangeLight, false};
const CharacterEditor::SlotFamily CharacterEditor::SlotFamily::turrets{
    &EditorControls::lstPlayerTurrets, &EditorControls::cmbAvailableTurrets,
    &EditorControls::cmdChangeTurret, false};

std::optional<std::string>
CharacterEditor::hashCodeForName(const std::string& name,
                                 std::initializer_list<TableKind> kinds) const {
    for (const TableKind kind : kinds) {
        if (const ReferenceRow* row = data.table(kind).findRowByName(name)) {
            return row->hashCode;
        }
    }
    return std::nullopt;
}

void CharacterEditor::changeEquipment(const std::string& originalEquipment,
                                      const std::string& newEquipment) {
    auto oldHash = hashCodeForName(originalEquipment, kEquipmentSearchOrder);
    if (!oldHash) {
        dialogs_.showMessage(kEquipmentNotFound);
        oldHash = originalEquipment; // finds no line unless one carries the name itself
    }
    const auto newHash = hashCodeForName(newEquipment, kEquipmentSearchOrder);
    if (!newHash) {
        // Going on would write a display name where a hash code belongs.
        dialogs_.showMessage(kEquipmentNotFound);
        return;
    }
    // The first line naming the old item, by hash code or by nickname.
    std::size_t found = 0;
    while (found < store.size() && !store.isSentinel(found) &&
           !keys::namesItem(store[found], keys::equip, *oldHash)) {
        ++found;
    }
    if (found < store.size() && !store.isSentinel(found)) {
        store.set(found, keys::equipReplacement(store[found], *newHash));
        return;
    }
    dialogs_.showMessage(kEquipmentLineNotFound);
}

void CharacterEditor::slotListClick(const SlotFamily& family) {
    const ListControl& mounted = controls.*family.mounted;
    ListControl& offered = controls.*family.offered;
    const std::string mountedName = mounted.selectedText();
    // Every equal entry is selected in turn, so the last of them ends selected.
    for (int i = 0; i < offered.count(); ++i) {
        if (offered.rows[static_cast<std::size_t>(i)] == mountedName) {
            offered.enabled = true;
            select(offered, i);
            (controls.*family.change).enabled = false;
        }
    }
}

void CharacterEditor::slotDropDownClick(const SlotFamily& family) {
    (controls.*family.change).enabled = true;
}

void CharacterEditor::slotButtonClick(const SlotFamily& family) {
    if (family.asksConfirmation &&
        !dialogs_.confirm("Changing a player's equipment (ie, putting a thruster where a dropper "
                          "is) may cause unexpected results, continue?",
                          "Modify Equipment Confirmation")) {
        return;
    }
    ListControl& mounted = controls.*family.mounted;
    ListControl& offered = controls.*family.offered;
    if (mounted.selected < 0 || offered.selected < 0) {
        return; // nothing to replace, or nothing chosen to replace it with
    }
    const std::string replacement = offered.selectedText();
    changeEquipment(mounted.selectedText(), replacement);
    mounted.rows[static_cast<std::size_t>(mounted.selected)] = replacement;
    select(offered, -1);
    (controls.*family.change).enabled = false;
}

void CharacterEditor::lstPlayerEquipment_Click() {
    slotListClick(SlotFamily::equipment);
}
void CharacterEditor::lstPlayerForwardHardpoints_Click() {
    slotListClick(SlotFamily::forwardHardpoints);
}
void CharacterEditor::lstPlayerLights_Click() {
    slotListClick(SlotFamily::lights);
}
void CharacterEditor::lstPlayerTurrets_Click() {
    slotListClick(SlotFamily::turrets);
}

void CharacterEditor::cmbAvailableEquipment_Click() {
    slotDropDownClick(SlotFamily::equipment);
}
void CharacterEditor::cmbAvailableForwardHardpoints_Click() {
    slotDropDownClick(SlotFamily::forwardHardpoints);
}
void CharacterEditor::cmbAvailableLights_Click() {
    slotDropDownClick(SlotFamily::lights);
}
void CharacterEditor::cmbAvailableTurrets_Click() {
    slotDropDownClick(SlotFamily::turrets);
}

void CharacterEditor::cmdChangeEquipment_Click() {
    slotButtonClick(SlotFamily::equipment);
}
void CharacterEditor::cmdChangeForwardHardpoint_Click() {
    slotButtonClick(SlotFamily::forwardHardpoints);
}
void CharacterEditor::cmdChangeLight_Click() {
    slotButtonClick(SlotFamily::lights);
}
void CharacterEditor::cmdChangeTurret_Click() {
    slotButtonClick(SlotFamily::turrets);
}

} // namespace pilotsmith
