// The money box: its text is normalised as a number and written to the money line.
#include "core/number_text.h"
#include "core/player_keys.h"
#include "core/project_info.h"
#include "editor/character_editor.h"

namespace pilotsmith {

void CharacterEditor::setMoney() {
    if (!characterLoaded) {
        return;
    }
    // Putting the normalised text back runs this handler once more; the normalised text reads
    // back as itself, so that second run writes the line and the change settles.
    const std::string normalised = formatNumber(readNumber(controls.txtPlayerMoney.text));
    if (normalised != controls.txtPlayerMoney.text) {
        setText(controls.txtPlayerMoney, normalised);
        return;
    }
    if (interpretingLoad_) {
        return; // the load shows the money the line holds and rewrites nothing
    }

    const std::size_t line = store.scan(0, keys::money);
    if (store.isEnd(line)) {
        dialogs_.showMessage(std::string("Error, cannot find money line!  Please report this bug "
                                         "(and send this .fl file) to ") +
                             kSupportAddress + "!");
        return;
    }
    store.set(line, keys::moneyLine(controls.txtPlayerMoney.text));
}

} // namespace pilotsmith
