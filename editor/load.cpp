// Placeholder until this area is written.
#include "editor/character_editor.h"

namespace pilotsmith {

void CharacterEditor::Form_Load(const OpenRequest&) {}
void CharacterEditor::cmdClose_Click() {}

} // namespace pilotsmith
