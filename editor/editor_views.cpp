// Read-only views of the editor's state for the save step and the command line.
#include "editor/character_editor.h"

namespace pilotsmith {

CharacterSnapshot CharacterEditor::snapshot() const {
    return takeCharacterSnapshot(store, data, controls.lstFileLoadErrors.rows);
}

SaveTimeChoices CharacterEditor::saveTimeChoices() const {
    return {.revealEntireMap = controls.chkRevealEntireMap.checked,
            .unlockJumpgates = controls.chkUnlockJumpgates.checked};
}

} // namespace pilotsmith
