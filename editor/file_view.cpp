// Placeholder until this area is written.
#include "editor/character_editor.h"

namespace pilotsmith {

void CharacterEditor::cmdRefreshFileView_Click() {}
void CharacterEditor::lstFileView_Click() {}
void CharacterEditor::cmdDeleteSelectedLine_Click() {}
void CharacterEditor::cmdSaveFileLoadErrors_Click() {}

} // namespace pilotsmith
