// Location: selecting a system lists its bases; selecting a base moves the character there.
#include "core/player_keys.h"
#include "core/project_info.h"
#include "editor/character_editor.h"

namespace pilotsmith {

void CharacterEditor::listBasesOfSystem() {
    controls_.lstBases.clear();
    const ReferenceRow* system =
        data.table(TableKind::systems).findRowByName(controls_.lstSystems.selectedText());
    if (system == nullptr) {
        return;
    }
    for (const ReferenceRow* base : data.basesInSystem(system->key)) {
        controls_.lstBases.add(base->name);
    }
}

void CharacterEditor::moveToBase() {
    const auto atSentinel = [this](std::size_t n) {
        return n >= store.size() || store.isSentinel(n);
    };
    const std::string reportTo = std::string(kSupportAddress) + "!";

    controls_.lblPlayerLocation.text.clear();
    std::size_t start = 0;

    const std::string& systemName = controls_.lstSystems.selectedText();
    if (const ReferenceRow* system = data.table(TableKind::systems).findRowByName(systemName)) {
        start = store.scan(0, keys::system);
        if (atSentinel(start)) {
            dialogs_.showMessage("Unable to find system line in inputfile!  Please report bug (and "
                                 "send this .fl file) to " +
                                 reportTo);
        } else {
            store.set(start, keys::systemLine(system->key));
            controls_.lblPlayerLocation.text = system->name;
        }
    } else {
        dialogs_.showMessage("Unknown system name [" + systemName +
                             "], please report bug (and send this .fl file) to " + reportTo);
    }

    const std::string& baseName = controls_.lstBases.selectedText();
    const ReferenceRow* base = data.table(TableKind::bases).findRowByName(baseName);
    if (base == nullptr) {
        dialogs_.showMessage("Unknown base name [" + baseName +
                             "], please report bug (and send this .fl file) to " + reportTo);
        return;
    }

    // The base or position line, searched only from the system line on.
    std::size_t n = start;
    while (!atSentinel(n) && (store[n].empty() || (!beginsWith(store[n], keys::base) &&
                                                   !beginsWith(store[n], keys::pos)))) {
        ++n;
    }
    if (atSentinel(n)) {
        dialogs_.showMessage("Unable to find base or pos line in inputfile!  Please report bug "
                             "(and send this .fl file) to " +
                             reportTo);
    } else {
        const bool wasInSpace = beginsWith(store[n], keys::pos);
        store.set(n, keys::baseLine(base->key));
        controls_.lblPlayerLocation.text = base->name + ", " + controls_.lblPlayerLocation.text;
        if (wasInSpace && !atSentinel(n + 1)) {
            store.blank(n + 1);
        }
    }

    // A docked character has no location line: empty the first one above any position line.
    if (const std::size_t line = store.scan(0, keys::location, keys::pos);
        !atSentinel(line) && beginsWith(store[line], keys::location)) {
        store.blank(line);
    }
}

} // namespace pilotsmith
