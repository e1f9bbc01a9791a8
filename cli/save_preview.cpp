#include "cli/save_preview.h"

#include "core/file_ops.h"
#include "editor/loadout_check.h"
#include "editor/save_time_modifications.h"

namespace pilotsmith::cli {

Result<std::string> previewSavedText(const CharacterEditor& editor, Dialogs& dialogs) {
    LineStore store = editor.lineStore();
    if (Status modified =
            applySaveTimeModifications(store, editor.saveTimeChoices(), editor.snapshot(),
                                       editor.referenceData(), dialogs, realFileOps());
        !modified) {
        return modified.error();
    }
    // The save asks before writing a character the game will not accept; so does its preview.
    if (const auto problems = editor.loadoutProblemsIn(store);
        !problems.empty() &&
        !dialogs.confirm(loadoutQuestionText(problems), std::string(kLoadoutQuestionTitle))) {
        return Error{1, "the character was not saved: the game would not accept its loadout"};
    }
    return writeLineStore(store);
}

} // namespace pilotsmith::cli
