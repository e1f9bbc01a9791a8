// Placeholder until this area is written.
#include "editor/character_editor.h"

namespace pilotsmith {

void CharacterEditor::showFaction() {}
void CharacterEditor::applyFactionPopularity() {}
void CharacterEditor::applyAllFactionsPopularity() {}
void CharacterEditor::modifyFaction(const std::string&, double) {}

} // namespace pilotsmith
