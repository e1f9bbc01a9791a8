// Saving: the save-time modifications, then the line store encoded in the form the file had
// and written over the savegame without ever leaving it half-written.
#include "core/file_ops.h"
#include "core/player_keys.h"
#include "core/savegame_backup.h"
#include "editor/character_editor.h"
#include "editor/error_number.h"

#include <string>

namespace pilotsmith {

namespace {

// The map file holds a whole block of visit lines; it is small, but refuse nonsense.
constexpr std::size_t kMaxMapInfoBytes = 16u * 1024u * 1024u;

bool atEnd(const LineStore& store, std::size_t n) {
    return n >= store.size() || store.isSentinel(n);
}

// The first non-empty entry from `from` that begins with `key`, or none when the sentinel
// comes first: a savegame without such lines is left as it is.
std::size_t firstLineOfRun(const LineStore& store, std::string_view key) {
    std::size_t n = 0;
    while (!atEnd(store, n) && (store[n].empty() || !beginsWith(store[n], key))) {
        ++n;
    }
    return n;
}

// Blank the entries from `n` on while they begin with `key` or are empty.
void blankRun(LineStore& store, std::size_t n, std::string_view key) {
    while (!atEnd(store, n) && (store[n].empty() || beginsWith(store[n], key))) {
        store.blank(n);
        ++n;
    }
}

} // namespace

void CharacterEditor::cmdSave_Click() {
    if (!characterLoaded) {
        return; // nothing was read, so nothing may be written over the savegame
    }
    if (!dialogs_.confirm("Are you SURE you want to modify this character's .fl file?  The "
                          "modified file can be viewed in the file view tab (refresh to see "
                          "changes).",
                          "File Modification Confirmation")) {
        return;
    }

    FileOps& files = environment_.fileOps != nullptr ? *environment_.fileOps : realFileOps();

    // Another program (the game itself, often) may have written the file since it was loaded.
    auto onDisk = files.readFile(savegamePath_, kMaxSavegameBytes);
    if (!onDisk || *onDisk != loadedBytes_) {
        if (!dialogs_.confirm("The savegame was changed by another program since it was loaded. "
                              "Overwrite it with your changes?",
                              "File Changed Confirmation")) {
            return;
        }
    }

    if (controls.chkRevealEntireMap.checked) {
        // Read before anything changes, so a missing map file stops the save cleanly.
        auto mapInfo = files.readFile(data.mapInfoPath(), kMaxMapInfoBytes);
        if (!mapInfo) {
            dialogs_.showMessage(std::string(kMapInfoFileName) +
                                 " cannot be read, so the map cannot be revealed.  The character "
                                 "was not saved.");
            return;
        }
        const std::size_t first = firstLineOfRun(store, keys::visit);
        if (!atEnd(store, first)) {
            store.set(first, std::move(mapInfo).value());
            blankRun(store, first + 1, keys::visit);
        }
    }

    if (controls.chkUnlockJumpgates.checked) {
        const std::size_t first = firstLineOfRun(store, keys::lockedGate);
        if (!atEnd(store, first)) {
            blankRun(store, first, keys::lockedGate);
        }
    }

    // The two fixes share one cursor: the engine goes in front of the power generator line
    // inserted just before, inside the same entry.
    std::size_t cursor = 0;
    const auto insertMissingPiece = [&](TableKind table, const std::string& question,
                                        const std::string& title) {
        if (!dialogs_.confirm(question, title)) {
            return;
        }
        cursor = store.scan(cursor, keys::equip);
        if (atEnd(store, cursor)) {
            dialogs_.showMessage("Cannot find any equip lines!");
            return;
        }
        const ReferenceRow* piece = data.table(table).firstRow();
        if (piece == nullptr) {
            return; // an empty table has nothing to fit
        }
        store.set(cursor, keys::insertedEquipLine(piece->hashCode) + "\n\r" + store[cursor]);
    };
    if (controls.cmbPlayerPowerGenerator.selected < 0) {
        insertMissingPiece(TableKind::powergenerators,
                           "No power generator!  If your game is UNMODDED, this needs to be fixed "
                           "before the character can launch!  Insert one?",
                           "Fix Power Generator Confirmation");
    }
    if (controls.cmbPlayerEngine.selected < 0) {
        insertMissingPiece(TableKind::engines,
                           "No engine!  If your game is UNMODDED, this needs to be fixed before "
                           "the character can launch!  Insert one?",
                           "Fix Engine Confirmation");
    }

    const std::string bytes = encodeSavegame(writeLineStore(store), loadedForm_);
    const auto now = environment_.now ? environment_.now() : std::chrono::system_clock::now();
    auto written = writeSavegameKeepingBackup(files, savegamePath_, bytes, now);
    if (!written) {
        dialogs_.showMessage("Error Re-encoding File! Talverin can't code! Error number " +
                             errorNumberHex32(written.error().code));
        host_.closeProgram();
        return;
    }
    dialogs_.showMessage("File successfully re-encoded with new changes");
    host_.closeEditor();
}

} // namespace pilotsmith
