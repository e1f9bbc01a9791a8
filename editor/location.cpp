// Location: selecting a system lists its bases; selecting a base moves the character there.
#include "core/player_keys.h"
#include "core/project_info.h"
#include "editor/character_editor.h"

namespace pilotsmith {

void CharacterEditor::listBasesOfSystem() {
    controls.lstBases.clear();
    const ReferenceRow* system =
        data.table(TableKind::systems).findRowByName(controls.lstSystems.selectedText());
    if (system == nullptr) {
        return;
    }
    for (const ReferenceRow* base : data.basesInSystem(system->key)) {
        controls.lstBases.add(base->name);
    }
}

void CharacterEditor::moveToBase() {
    if (!characterLoaded) {
        return;
    }
    // The load selects the character's own system and base: that shows them and rewrites
    // nothing (the lines may spell the nicknames in another case, and the location line
    // belongs to where the character is).
    const bool userMove = !interpretingLoad_;
    const std::string reportTo = std::string(kSupportAddress) + "!";

    controls.lblPlayerLocation.text.clear();
    std::size_t start = 0;

    const std::string& systemName = controls.lstSystems.selectedText();
    if (const ReferenceRow* system = data.table(TableKind::systems).findRowByName(systemName)) {
        start = store.scan(0, keys::system);
        if (store.isEnd(start)) {
            dialogs_.showMessage("Unable to find system line in inputfile!  Please report bug (and "
                                 "send this .fl file) to " +
                                 reportTo);
        } else {
            if (userMove) {
                store.set(start, keys::systemLine(system->key));
            }
            controls.lblPlayerLocation.text = system->name;
        }
    } else {
        dialogs_.showMessage("Unknown system name [" + systemName +
                             "], please report bug (and send this .fl file) to " + reportTo);
    }

    const std::string& baseName = controls.lstBases.selectedText();
    const ReferenceRow* base = data.table(TableKind::bases).findRowByName(baseName);
    if (base == nullptr) {
        dialogs_.showMessage("Unknown base name [" + baseName +
                             "], please report bug (and send this .fl file) to " + reportTo);
        return;
    }

    // The base or position line, searched only from the system line on.
    std::size_t n = start;
    while (!store.isEnd(n) && (store[n].empty() || (!beginsWith(store[n], keys::base) &&
                                                    !beginsWith(store[n], keys::pos)))) {
        ++n;
    }
    if (store.isEnd(n)) {
        dialogs_.showMessage("Unable to find base or pos line in inputfile!  Please report bug "
                             "(and send this .fl file) to " +
                             reportTo);
    } else {
        // The position line becomes the base line and keeps its own line break, so the
        // line after it stays, whether the file ends its lines with CR LF or LF alone.
        if (userMove) {
            store.set(n, keys::baseLine(base->key));
        }
        controls.lblPlayerLocation.text = base->name + ", " + controls.lblPlayerLocation.text;
    }

    // A docked character has no location line: empty the first one above any position line.
    if (const std::size_t line = store.scan(0, keys::location, keys::pos);
        userMove && !store.isEnd(line) && beginsWith(store[line], keys::location)) {
        store.blank(line);
    }
}

} // namespace pilotsmith
