// Placeholder until this area is written.
#include "editor/character_editor.h"

namespace pilotsmith {

std::optional<std::string>
CharacterEditor::hashCodeForName(const std::string&, std::initializer_list<TableKind>) const {
    return std::nullopt;
}
void CharacterEditor::changeEquipment(const std::string&, const std::string&) {}
void CharacterEditor::lstPlayerEquipment_Click() {}
void CharacterEditor::lstPlayerForwardHardpoints_Click() {}
void CharacterEditor::lstPlayerLights_Click() {}
void CharacterEditor::lstPlayerTurrets_Click() {}
void CharacterEditor::cmbAvailableEquipment_Click() {}
void CharacterEditor::cmbAvailableForwardHardpoints_Click() {}
void CharacterEditor::cmbAvailableLights_Click() {}
void CharacterEditor::cmbAvailableTurrets_Click() {}
void CharacterEditor::cmdChangeEquipment_Click() {}
void CharacterEditor::cmdChangeForwardHardpoint_Click() {}
void CharacterEditor::cmdChangeLight_Click() {}
void CharacterEditor::cmdChangeTurret_Click() {}

} // namespace pilotsmith
