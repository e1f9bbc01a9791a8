#include "cli/save_preview.h"

#include "core/file_ops.h"
#include "editor/save_time_modifications.h"

namespace pilotsmith::cli {

Result<std::string> previewSavedText(const CharacterEditor& editor, Dialogs& dialogs) {
    LineStore store = editor.store;
    if (Status modified =
            applySaveTimeModifications(store, editor.saveTimeChoices(), editor.snapshot(),
                                       editor.data, dialogs, realFileOps());
        !modified) {
        return modified.error();
    }
    return writeLineStore(store);
}

} // namespace pilotsmith::cli
