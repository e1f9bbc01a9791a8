#include "cli/save_preview.h"

#include "core/file_io.h"
#include "core/player_keys.h"

#include <string_view>

namespace pilotsmith::cli {

namespace {

constexpr std::size_t kMaxMapInfoBytes = 16u * 1024u * 1024u;

bool atEnd(const LineStore& store, std::size_t n) {
    return n >= store.size() || store.isSentinel(n);
}

// The first entry of the first run of `key` lines; a savegame without one is left alone.
std::size_t firstLineOfRun(const LineStore& store, std::string_view key) {
    std::size_t n = 0;
    while (!atEnd(store, n) && (store[n].empty() || !beginsWith(store[n], key))) {
        ++n;
    }
    return n;
}

void blankRun(LineStore& store, std::size_t n, std::string_view key) {
    for (; !atEnd(store, n) && (store[n].empty() || beginsWith(store[n], key)); ++n) {
        store.blank(n);
    }
}

} // namespace

Result<std::string> previewSavedText(const CharacterEditor& editor, Dialogs& dialogs) {
    LineStore store = editor.store;
    const EditorControls& controls = editor.controls;

    if (controls.chkRevealEntireMap.checked) {
        auto mapInfo = readFileBytes(editor.data.mapInfoPath(), kMaxMapInfoBytes);
        if (!mapInfo) {
            return Error{mapInfo.error().code, std::string(kMapInfoFileName) +
                                                   " cannot be read, so the map cannot be "
                                                   "revealed"};
        }
        const std::size_t first = firstLineOfRun(store, keys::visit);
        if (!atEnd(store, first)) {
            store.set(first, std::move(mapInfo).value());
            blankRun(store, first + 1, keys::visit);
        }
    }

    if (controls.chkUnlockJumpgates.checked) {
        blankRun(store, firstLineOfRun(store, keys::lockedGate), keys::lockedGate);
    }

    // Both fixes share one cursor, so an inserted engine stands before the power generator.
    std::size_t cursor = 0;
    const auto insertMissingPiece = [&](TableKind table, const std::string& question,
                                        const std::string& title) {
        if (!dialogs.confirm(question, title)) {
            return;
        }
        cursor = store.scan(cursor, keys::equip);
        if (atEnd(store, cursor)) {
            dialogs.showMessage("Cannot find any equip lines!");
            return;
        }
        if (const ReferenceRow* piece = editor.data.table(table).firstRow()) {
            store.set(cursor, keys::insertedEquipLine(piece->hashCode) + "\n\r" + store[cursor]);
        }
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
    return writeLineStore(store);
}

} // namespace pilotsmith::cli
