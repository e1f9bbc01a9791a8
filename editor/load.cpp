// Opening a character: reference data, choice lists, decoding and reading the savegame, and
// interpreting its keys with one row cursor carried from key to key.
#include "core/file_ops.h"
#include "core/path_text.h"
#include "core/player_keys.h"
#include "core/player_section.h"
#include "editor/character_editor.h"
#include "editor/item_classification.h"
#include "forms/decode_failure.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <utility>

namespace pilotsmith {

namespace {

int progressValue(std::size_t count) {
    return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

// One choice-list filling step: a table, the controls its names go to, and the progress
// value after it (none after countermeasures).
struct ChoiceListStep {
    TableKind table;
    std::initializer_list<ListControl EditorControls::*> controls;
    int progressAfter; // 0: the progress bar is not moved
};

} // namespace

void CharacterEditor::setStatus(const std::string& text) {
    controls.lblStatus.text = text;
    host_.repaintStatus();
}

void CharacterEditor::setProgress(int value) {
    controls.ProgressBar.value = value;
    host_.repaintStatus();
}

void CharacterEditor::logLoadError(const std::string& row) {
    controls.lstFileLoadErrors.add(row);
}

void CharacterEditor::Form_Load(const OpenRequest& request) {
    // The selections the load makes are part of it, never steps to undo.
    const UserAction loading(*this, [] { return std::string(); });
    loadFinished_ = false;
    setStatus("Loading Datafiles...");

    std::vector<std::string> dataMessages;
    auto loaded = loadDataFiles(environment_.dataDir, dataMessages);
    if (!loaded) {
        if (dataMessages.empty()) {
            dataMessages.push_back(loaded.error().message);
        }
        for (const auto& message : dataMessages) {
            dialogs_.showMessage(message);
        }
        host_.closeProgram();
        return;
    }
    data = std::move(loaded).value();

    fillChoiceLists();

    setProgress(14);
    setText(controls.txtPlayerFileName, pathToUtf8(request.savegamePath));
    setText(controls.txtPlayerName, request.description);

    setStatus("Loading Playerfile...");
    setProgress(0);

    // Decoded in memory, in the buffer read.
    FileOps& files = environment_.fileOps != nullptr ? *environment_.fileOps : realFileOps();
    auto bytes = files.readFile(request.savegamePath, kMaxSavegameBytes);
    Result<DecodedSavegame> decoded =
        bytes
            ? decodeSavegameInPlace(std::move(bytes).value())
            : Result<DecodedSavegame>(Error{
                  bytes.error().code == kFileTooLarge ? kCodecInputTooLarge : kCodecCannotReadInput,
                  {}});
    Result<LineStore> read = Error{};
    if (decoded) {
        controls.ProgressBar.maximum = progressValue(decoded->text.size());
        host_.repaintStatus();
        ReadNotifications notifications;
        notifications.completedLines = &controls.lstFileView.rows; // in the file's order
        notifications.onProgress = [this](std::size_t index) { setProgress(progressValue(index)); };
        read = readLineStore(std::move(decoded->text), ReadMode::full, notifications);
    }
    if (!decoded || !read) {
        const int code = !decoded ? decoded.error().code : read.error().code;
        controls.lstFileView.clear();
        showDecodeFailure(dialogs_, code, ErrorNumberWidth::bits32, request.savegamePath);
        return;
    }
    store = std::move(read).value();
    controls.lstFileView.texts = store.textOwner(); // the rows are views of the text read
    loadedTextOwner_ = store.textOwner();
    loadedText_ = store.textRead();
    loadedForm_ = decoded->form;
    savegamePath_ = request.savegamePath;
    characterLoaded = true;

    controls.ProgressBar.maximum = progressValue(store.sentinelIndex());
    setProgress(0);
    setStatus("Interpreting Playerfile...");

    interpretingLoad_ = true;
    interpretCharacter();
    interpretingLoad_ = false;
    sortOutFactions();
    loadLoadoutRulesOnce();
    listLoadoutProblems(loadoutProblems());
    loadFinished_ = true;
    startHistory();

    setStatus("Good to go");
}

void CharacterEditor::cmdClose_Click() {
    requestClose();
}

void CharacterEditor::fillChoiceLists() {
    using C = EditorControls;
    const std::initializer_list<ChoiceListStep> steps = {
        {TableKind::systems, {&C::lstSystems}, 1},
        {TableKind::cargo, {&C::cmbAvailableCargo}, 2},
        {TableKind::ammo, {&C::cmbAvailableCargo}, 3},
        {TableKind::guns, {&C::cmbAvailableForwardHardpoints, &C::cmbAvailableCargo}, 4},
        {TableKind::projectiles, {&C::cmbAvailableForwardHardpoints, &C::cmbAvailableCargo}, 5},
        {TableKind::turrets, {&C::cmbAvailableTurrets, &C::cmbAvailableCargo}, 6},
        {TableKind::lights, {&C::cmbAvailableLights}, 7},
        {TableKind::ships, {&C::cmbPlayerShip}, 8},
        {TableKind::engines, {&C::cmbPlayerEngine}, 9},
        {TableKind::shields, {&C::cmbPlayerShield, &C::cmbAvailableCargo}, 10},
        {TableKind::thrusters, {&C::cmbAvailableEquipment, &C::cmbAvailableCargo}, 11},
        {TableKind::countermeasures, {&C::cmbAvailableEquipment, &C::cmbAvailableCargo}, 0},
        {TableKind::mines, {&C::cmbAvailableEquipment, &C::cmbAvailableCargo}, 12},
        {TableKind::powergenerators, {&C::cmbPlayerPowerGenerator}, 13},
    };
    controls.ProgressBar.maximum = 14;
    setProgress(0);
    for (const auto& step : steps) {
        for (const auto& row : data.table(step.table).rows()) {
            for (auto member : step.controls) {
                (controls.*member).add(row.name);
            }
        }
        if (step.progressAfter != 0) {
            setProgress(step.progressAfter);
        }
    }
}

void CharacterEditor::interpretCharacter() {
    // From the carried cursor, and once more from the first row: files written by hand or
    // by servers do not always keep the game's order of keys.
    const auto search = [this](std::size_t from, std::string_view key) {
        const std::size_t found = store.scan(from, key);
        return store.isEnd(found) && from != 0 ? store.scan(0, key) : found;
    };

    // House block: the first house line of the player section and every following line that
    // is empty or another house line.
    const RowRange player = playerSection(store);
    std::size_t n = player.begin;
    while (n < player.end && (store[n].empty() || !beginsWith(store[n], keys::house))) {
        ++n;
    }
    setProgress(progressValue(n));
    while (n < player.end && (store[n].empty() || beginsWith(store[n], keys::house))) {
        if (!store[n].empty()) {
            ReferenceRow record;
            record.key = keys::houseNickname(store[n]);
            record.popularity = keys::houseReputation(store[n]);
            factionRecords.push_back(std::move(record));
        }
        ++n;
    }
    if (factionRecords.empty()) {
        logLoadError("Unable to find any house (faction) lines in the file!");
        n = 0;
    }

    // Money. Setting the box runs setMoney, exactly as a user's edit would.
    n = search(n, keys::money);
    setProgress(progressValue(n));
    if (!store.isEnd(n)) {
        setText(controls.txtPlayerMoney, keys::valueOf(store[n]));
        controls.txtPlayerMoney.enabled = true;
    } else {
        logLoadError("Unable to find the money line in the file!");
        n = 0;
    }

    // System. Selecting it lists its bases.
    n = search(n, keys::system);
    setProgress(progressValue(n));
    if (!store.isEnd(n)) {
        const std::string value = keys::valueOf(store[n]);
        if (const ReferenceRow* system = data.table(TableKind::systems).findRowByKey(value)) {
            select(controls.lstSystems, controls.lstSystems.indexOf(system->name));
            controls.lblPlayerLocation.text = system->name;
        } else {
            logLoadError("Unable to find system [" + value +
                         "], was it added to GAMEDATA_systems.txt?");
        }
    } else {
        logLoadError("Unable to find the system line in the file!");
        n = 0;
    }

    // Base or position.
    if (const std::size_t found = store.scan(n, keys::base, keys::pos);
        store.isEnd(found) && n != 0) {
        n = store.scan(0, keys::base, keys::pos);
    } else {
        n = found;
    }
    setProgress(progressValue(n));
    if (store.isEnd(n)) {
        controls.lblPlayerLocation.text = "UNKNOWN LOCATION";
        logLoadError("Unable to find the base or pos lines in the file!");
        n = 0;
    } else if (beginsWith(store[n], keys::base)) {
        const std::string value = keys::valueOf(store[n]);
        if (const ReferenceRow* base = data.table(TableKind::bases).findRowByKey(value)) {
            // A base of another system is not in the list: nothing is selected.
            select(controls.lstBases, controls.lstBases.indexOf(base->name));
        } else {
            logLoadError("Unable to find base [" + value +
                         "], was it added to GAMEDATA_bases.txt?");
        }
    } else {
        controls.lblPlayerLocation.text =
            keys::valueOf(store[n]) + ", " + controls.lblPlayerLocation.text;
    }

    // Ship.
    n = search(n, keys::shipArchetype);
    setProgress(progressValue(n));
    if (!store.isEnd(n)) {
        const std::string value = keys::valueOf(store[n]);
        const ReferenceRow* ship = shipForLine(data, store[n]); // by hash code or nickname
        if (ship != nullptr) {
            const int row = controls.cmbPlayerShip.indexOf(ship->name);
            if (row >= 0) {
                controls.cmbPlayerShip.enabled = true;
                select(controls.cmbPlayerShip, row);
            }
        } else {
            logLoadError("Unable to find ship [" + value +
                         "], was it added to GAMEDATA_ships.txt?");
        }
    } else {
        logLoadError("Unable to find the ship_archetype line in the file!");
        n = 0;
    }

    interpretEquipment(n);
    interpretCargo();
}

void CharacterEditor::sortOutFactions() {
    setStatus("Sorting Out Factions...");
    const ReferenceTable& factions = data.table(TableKind::factions);
    for (auto& record : factionRecords) {
        if (record.key.empty()) {
            break; // the records after an empty nickname are neither named nor listed
        }
        const ReferenceRow* known = factions.findRowByKey(record.key);
        if (known != nullptr && !known->name.empty()) {
            record.name = known->name;
        } else {
            record.name = "UNKNOWN FACTION";
            logLoadError("Unknown faction found in .fl file (id = " + record.key +
                         ")  you MUST add new factions to the factions.txt file!");
        }
        controls.lstFactions.add(record.name);
    }
}

} // namespace pilotsmith
