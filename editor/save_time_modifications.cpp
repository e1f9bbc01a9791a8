#include "editor/save_time_modifications.h"

#include "core/player_keys.h"

#include <string>
#include <string_view>

namespace pilotsmith {

namespace {

// The map file holds a whole block of visit lines; it is small, but refuse nonsense.
constexpr std::size_t kMaxMapInfoBytes = 16u * 1024u * 1024u;

// The first non-empty entry that begins with `key`, or the sentinel: a savegame without such
// lines is left as it is.
std::size_t firstLineOfRun(const LineStore& store, std::string_view key) {
    std::size_t n = 0;
    while (!store.isEnd(n) && (store[n].empty() || !beginsWith(store[n], key))) {
        ++n;
    }
    return n;
}

// Blank the entries from `n` on while they begin with `key` or are empty.
void blankRun(LineStore& store, std::size_t n, std::string_view key) {
    while (!store.isEnd(n) && (store[n].empty() || beginsWith(store[n], key))) {
        store.blank(n);
        ++n;
    }
}

} // namespace

Status applySaveTimeModifications(LineStore& store, const SaveTimeChoices& choices,
                                  const CharacterSnapshot& character, const ReferenceData& data,
                                  Dialogs& dialogs, FileOps& files) {
    if (choices.revealEntireMap) {
        auto mapInfo = files.readFile(data.mapInfoPath(), kMaxMapInfoBytes);
        if (!mapInfo) {
            return Error{mapInfo.error().code,
                         std::string(kMapInfoFileName) +
                             " cannot be read, so the map cannot be revealed.  The character "
                             "was not saved."};
        }
        // Its text goes into the savegame as it is; a NUL byte would make a savegame that
        // no longer reads.
        if (mapInfo->find('\0') != std::string::npos) {
            return Error{kFileCannotRead,
                         std::string(kMapInfoFileName) +
                             " holds NUL bytes, so the map cannot be revealed.  The character "
                             "was not saved."};
        }
        const std::size_t first = firstLineOfRun(store, keys::visit);
        if (!store.isEnd(first)) {
            store.set(first, std::move(mapInfo).value());
            blankRun(store, first + 1, keys::visit);
        }
    }

    if (choices.unlockJumpgates) {
        const std::size_t first = firstLineOfRun(store, keys::lockedGate);
        if (!store.isEnd(first)) {
            blankRun(store, first, keys::lockedGate);
        }
    }

    // The two fixes share one cursor: the engine goes in front of the power generator line
    // inserted just before, inside the same entry, each ended by the file's own line break.
    std::size_t cursor = 0;
    const auto insertMissingPiece = [&](TableKind table, const std::string& question,
                                        const std::string& title) {
        if (!dialogs.confirm(question, title)) {
            return;
        }
        cursor = store.scan(cursor, keys::equip);
        if (store.isEnd(cursor)) {
            dialogs.showMessage("Cannot find any equip lines!");
            return;
        }
        const ReferenceRow* piece = data.table(table).firstRow();
        if (piece == nullptr) {
            return; // an empty table has nothing to fit
        }
        store.set(cursor, keys::insertedEquipLine(piece->hashCode) +
                              std::string(store.lineBreak()) + std::string(store[cursor]));
    };
    if (!character.powerGenerator) {
        insertMissingPiece(TableKind::powergenerators,
                           "No power generator!  If your game is UNMODDED, this needs to be fixed "
                           "before the character can launch!  Insert one?",
                           "Fix Power Generator Confirmation");
    }
    if (!character.engine) {
        insertMissingPiece(TableKind::engines,
                           "No engine!  If your game is UNMODDED, this needs to be fixed before "
                           "the character can launch!  Insert one?",
                           "Fix Engine Confirmation");
    }
    return {};
}

} // namespace pilotsmith
