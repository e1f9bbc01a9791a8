#pragma once

#include "core/line_store.h"
#include "core/reference_tables.h"
#include "core/savegame_codec.h"
#include "editor/character_snapshot.h"
#include "editor/editor_controls.h"
#include "editor/save_time_modifications.h"
#include "forms/dialogs.h"
#include "forms/window_host.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pilotsmith {

class FileOps;

// Where the editor finds what it needs from outside.
struct EditorEnvironment {
    std::filesystem::path dataDir;
    // The file layer used when saving; null means the real file system.
    FileOps* fileOps = nullptr;
    // The clock that names backups; null means the system clock.
    std::function<std::chrono::system_clock::time_point()> now;
};

// What the main window hands the editor when it opens a savegame.
struct OpenRequest {
    std::string description;            // the selected row of the savegame list
    std::filesystem::path savegamePath; // its .fl file
};

// The three core pieces whose fitted line the editor remembers by hash code.
enum class CoreEquipmentKind { engine, powerGenerator, shield };

// The character editor window as a model: its controls, the line store of the savegame and
// every handler. A view draws `controls()` and forwards the user's events through select,
// setText, setValue, setChecked and click; each control's handler is bound once, in a table
// built by the constructor. Code inside the model changes controls through the same
// dispatch, so a programmatic selection runs the same handler as a user's click.
class CharacterEditor {
public:
    CharacterEditor(Dialogs& dialogs, WindowHost& host, EditorEnvironment environment);
    // A character already in memory: `data` and the savegame's lines in `store` are taken as
    // Form_Load takes what it read, and interpreted the same way (for tests and tools).
    CharacterEditor(Dialogs& dialogs, WindowHost& host, EditorEnvironment environment,
                    ReferenceData data, LineStore store, const OpenRequest& request = {});

    // --- Events ---------------------------------------------------------------------------
    // Each changes the control and runs its handler when the value actually changes. A
    // user's event on a disabled control is refused (false) and changes nothing; a handler
    // that works on the character runs only while one is loaded.
    void Form_Load(const OpenRequest& request);
    bool select(const ListControl& control, int row); // row -1 clears the selection
    bool select(const LineListControl& control, int row);
    bool setText(const TextControl& control, std::string text);
    bool setValue(const RangeControl& control, int value); // a move of a slider or scroll bar
    bool setChecked(const CheckControl& control, bool checked);
    bool click(const ButtonControl& button);
    // The window is closing: from now on no handler works on the character.
    void Form_Unload();

    // --- Read-only state ------------------------------------------------------------------
    const EditorControls& controls() const { return controls_; }
    const LineStore& lineStore() const { return store; }
    const ReferenceData& referenceData() const { return data; }
    // True once Form_Load decoded the savegame (and until the window closes).
    bool characterLoaded() const { return characterLoaded_; }
    // The character as the line store holds it now, with the load's errors.
    CharacterSnapshot snapshot() const;
    // The save-time options as the check boxes stand.
    SaveTimeChoices saveTimeChoices() const;
    // Whether an event of `control` runs a handler (false for labels and other passive
    // controls, and for a control that is not this editor's).
    bool hasHandler(const void* control) const;
    // Whether `control` is one of this editor's controls, bound in its table.
    bool isBound(const void* control) const;

private:
    using Handler = void (CharacterEditor::*)();
    template <typename Control> struct HandlerBinding {
        Control EditorControls::*control;
        Handler handler;     // null: the control runs nothing
        bool needsCharacter; // runs only while a character is loaded
    };
    enum class EventSource { user, program };

    // The table of every control and its handler (event_dispatch.cpp).
    void bindHandlers();
    template <typename Control>
    void bind(std::vector<HandlerBinding<Control>>& table, Control EditorControls::*control,
              Handler handler, bool needsCharacter = true);
    template <typename Control, typename Change>
    bool dispatch(const std::vector<HandlerBinding<Control>>& table, const Control& control,
                  EventSource source, Change change);
    bool selectRow(const ListControl& control, int row, EventSource source);
    bool changeText(const TextControl& control, std::string text, EventSource source);
    bool changeValue(const RangeControl& control, int value, EventSource source);

    // The program's own changes: the same handlers run, whether the control is enabled or not.
    void selectByProgram(const ListControl& control, int row) {
        selectRow(control, row, EventSource::program);
    }
    void setTextByProgram(const TextControl& control, std::string text) {
        changeText(control, std::move(text), EventSource::program);
    }
    void setValueByProgram(const RangeControl& control, int value) {
        changeValue(control, value, EventSource::program);
    }

    // Loading and closing (load.cpp).
    void interpretLoadedCharacter();
    void cmdClose_Click();

    // Saving (save.cpp).
    void cmdSave_Click();

    // Money and factions (money.cpp, factions.cpp).
    void setMoney();
    void showFaction();
    void applyFactionPopularity();
    void applyAllFactionsPopularity();
    void modifyFaction(const std::string& targetfactionid, double newpopularity);

    // Location (location.cpp).
    void listBasesOfSystem();
    void moveToBase();

    // Ship and core equipment (ship_core_equipment.cpp).
    void changeShip();
    void changeCoreEquipment(CoreEquipmentKind kind);
    void cmbPlayerEngine_Click() { changeCoreEquipment(CoreEquipmentKind::engine); }
    void cmbPlayerPowerGenerator_Click() { changeCoreEquipment(CoreEquipmentKind::powerGenerator); }
    void cmbPlayerShield_Click() { changeCoreEquipment(CoreEquipmentKind::shield); }

    // Equipment slots (equipment_slots.cpp).
    void changeEquipment(const std::string& originalEquipment, const std::string& newEquipment);
    void lstPlayerEquipment_Click();
    void lstPlayerForwardHardpoints_Click();
    void lstPlayerLights_Click();
    void lstPlayerTurrets_Click();
    void cmbAvailableEquipment_Click();
    void cmbAvailableForwardHardpoints_Click();
    void cmbAvailableLights_Click();
    void cmbAvailableTurrets_Click();
    void cmdChangeEquipment_Click();
    void cmdChangeForwardHardpoint_Click();
    void cmdChangeLight_Click();
    void cmdChangeTurret_Click();

    // Cargo (cargo.cpp).
    void addCargo(const std::string& targetcargo, long newamount);
    void changeCargo(const std::string& targetcargo, long newamount);
    void cmbAvailableCargo_Click();
    void txtCargoAddNumberUnits_Change();
    void vscCargoAddNumberUnits_Change();
    void cmdAddCargo_Click();
    void lstPlayerCargo_Click();
    void lstPlayerCargoAmounts_Click();
    void txtCargoModify_Change();
    void txtCargoModifyNumberUnits_Change();
    void vscCargoModifyNumberUnits_Change();
    void cmdModifyCargo_Click();
    void cmdDeleteSelectedCargo_Click();
    void cmdDeleteAllCargo_Click();

    // File view and load errors (file_view.cpp).
    void cmdRefreshFileView_Click();
    void lstFileView_Click();
    void cmdDeleteSelectedLine_Click();
    void cmdSaveFileLoadErrors_Click();

    // Loading (load.cpp, equipment_interpretation.cpp).
    void fillChoiceLists();
    void interpretCharacter();
    void interpretEquipment(std::size_t cursor);
    void interpretCargo();
    void sortOutFactions();
    void setStatus(const std::string& text);
    void setProgress(int value);
    void logLoadError(const std::string& row);

    // Equipment slots (equipment_slots.cpp): the four families share one implementation.
    struct SlotFamily;
    void slotListClick(const SlotFamily& family);
    void slotDropDownClick(const SlotFamily& family);
    void slotButtonClick(const SlotFamily& family);

    // Cargo (cargo.cpp).
    bool insertCargoLine(const std::string& targetcargo, long newamount); // false: refused
    void settleUnitCount(TextControl& box, RangeControl& spin);
    void closeCargoModify();

    Dialogs& dialogs_;
    WindowHost& host_;
    EditorEnvironment environment_;

    EditorControls controls_;
    LineStore store;
    std::vector<ReferenceRow> factionRecords; // without the "END FACTIONS" row
    std::string currentEngineHash;
    std::string currentPowerGeneratorHash;
    std::string currentShieldHash;
    ReferenceData data;
    bool characterLoaded_ = false;

    std::vector<HandlerBinding<ListControl>> listHandlers_;
    std::vector<HandlerBinding<LineListControl>> lineListHandlers_;
    std::vector<HandlerBinding<TextControl>> textHandlers_;
    std::vector<HandlerBinding<RangeControl>> rangeHandlers_;
    std::vector<HandlerBinding<CheckControl>> checkHandlers_;
    std::vector<HandlerBinding<ButtonControl>> buttonHandlers_;

    // What the savegame held on disk when it was loaded, to notice another program
    // writing it before we save: its decoded text (the line store's own, kept alive by the
    // owner) and its form. Decoding is one-to-one, so these compare as the bytes would.
    std::shared_ptr<const void> loadedTextOwner_;
    std::string_view loadedText_;
    SavegameForm loadedForm_ = SavegameForm::encrypted;
    std::filesystem::path savegamePath_;
};

} // namespace pilotsmith
