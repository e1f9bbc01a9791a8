// Placeholder until this area is written.
#include "editor/character_editor.h"

namespace pilotsmith {

void CharacterEditor::setMoney() {}

} // namespace pilotsmith
