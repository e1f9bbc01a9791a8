// Saving: the save-time modifications, then the line store encoded in the form the file had
// and written over the savegame without ever leaving it half-written.
#include "core/file_ops.h"
#include "core/savegame_backup.h"
#include "core/savegame_codec.h"
#include "editor/character_editor.h"
#include "editor/save_time_modifications.h"
#include "forms/error_number.h"

#include <string>
#include <utility>

namespace pilotsmith {

namespace {

// Today's message with the number, then which file failed and the system's reason.
std::string saveFailedMessage(const Error& error) {
    std::string message = "Error Re-encoding File! Talverin can't code! Error number " +
                          errorNumberText(error.code, ErrorNumberWidth::bits32);
    if (!error.message.empty()) {
        message += "\n" + error.message;
    }
    return message;
}

} // namespace

void CharacterEditor::cmdSave_Click() {
    if (!dialogs_.confirm(saveQuestion(), "File Modification Confirmation")) {
        return;
    }

    FileOps& files = environment_.fileOps != nullptr ? *environment_.fileOps : realFileOps();

    // Saves of one savegame take turns, from the look at the file on disk to the rename, so
    // no save is lost between them. One that waited in vain has written nothing; the edits
    // stay, to be saved again.
    auto lock = lockSavegame(files, savegamePath_, environment_.saveLockWait);
    if (!lock) {
        dialogs_.showMessage(saveFailedMessage(lock.error()));
        if (lock.error().code != kFileLocked) {
            host_.closeProgram();
        }
        return;
    }
    // A file that may not be changed is refused before anything is tried; the edits stay.
    if (Status writable = checkSavegameWritable(files, savegamePath_); !writable) {
        if (writable.error().code == kFileReadOnly) {
            dialogs_.showMessage(std::string(kReadOnlySavegameMessage));
        } else {
            dialogs_.showMessage(saveFailedMessage(writable.error()));
            host_.closeProgram();
        }
        return;
    }
    removeStaleSaveFiles(files, savegamePath_);

    // Another program (the game itself, often) may have written the file since it was loaded.
    auto onDisk = files.readFile(savegamePath_, kMaxSavegameBytes);
    const auto decodedOnDisk = onDisk ? decodeSavegameInPlace(std::move(onDisk).value())
                                      : Result<DecodedSavegame>(onDisk.error());
    if (!decodedOnDisk || decodedOnDisk->form != loadedForm_ ||
        decodedOnDisk->text != loadedText_) {
        if (!dialogs_.confirm("The savegame was changed by another program since it was loaded. "
                              "Overwrite it with your changes?",
                              "File Changed Confirmation")) {
            return;
        }
    }

    // The save-time modifications are part of this save only: if the user declines below,
    // the character goes back to what it was.
    const LineStore beforeSave = store_;
    const CharacterSnapshot character = snapshot();
    if (Status modified = applySaveTimeModifications(store_, saveTimeChoices(), character, data_,
                                                     dialogs_, files);
        !modified) {
        dialogs_.showMessage(modified.error().message);
        return;
    }

    const std::string text = writeLineStore(store_);
    // Edited lines come from the game's data files; a damaged one can hold a NUL byte, and a
    // savegame holding one no longer reads. The file is left as it was.
    if (holdsNulByte(text)) {
        dialogs_.showMessage("The changes hold a NUL byte (a game data file is damaged), so the "
                             "savegame would no longer read.  The character was not saved.");
        return;
    }
    if (!confirmLoadoutBeforeSave()) {
        store_ = beforeSave;
        return;
    }
    const std::string bytes = encodeSavegame(text, loadedForm_);
    const auto now = environment_.now ? environment_.now() : std::chrono::system_clock::now();
    auto written = writeSavegameKeepingBackup(files, savegamePath_, bytes, now);
    lock->reset(); // the savegame is replaced; other saves may go on
    if (!written) {
        dialogs_.showMessage(saveFailedMessage(written.error()));
        host_.closeProgram();
        return;
    }
    // A point in the history: undoing past it makes the character differ from the file.
    // The file now holds this text: the next save compares the file with it.
    history_.markSaved(store_);
    auto nowOnDisk = std::make_shared<const std::string>(text);
    loadedText_ = *nowOnDisk;
    loadedTextOwner_ = std::move(nowOnDisk);
    dialogs_.showMessage("File successfully re-encoded with new changes");
    host_.closeEditor();
}

} // namespace pilotsmith
