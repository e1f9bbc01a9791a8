// Placeholder until this area is written.
#include "editor/character_editor.h"

namespace pilotsmith {

void CharacterEditor::addCargo(const std::string&, long) {}
void CharacterEditor::changeCargo(const std::string&, long) {}
void CharacterEditor::cmbAvailableCargo_Click() {}
void CharacterEditor::txtCargoAddNumberUnits_Change() {}
void CharacterEditor::vscCargoAddNumberUnits_Change() {}
void CharacterEditor::cmdAddCargo_Click() {}
void CharacterEditor::lstPlayerCargo_Click() {}
void CharacterEditor::lstPlayerCargoAmounts_Click() {}
void CharacterEditor::txtCargoModify_Change() {}
void CharacterEditor::txtCargoModifyNumberUnits_Change() {}
void CharacterEditor::vscCargoModifyNumberUnits_Change() {}
void CharacterEditor::cmdModifyCargo_Click() {}
void CharacterEditor::cmdDeleteSelectedCargo_Click() {}
void CharacterEditor::cmdDeleteAllCargo_Click() {}

} // namespace pilotsmith
