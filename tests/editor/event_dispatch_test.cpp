// The editor's one way in: every control is in the handler table, and one guard decides
// for every kind of event whether a disabled control takes it and whether a handler runs.
#include "editor/editor_state.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace pilotsmith::test {
namespace {

// Controls whose events run nothing: labels, the progress bar, the boxes only shown, the
// load-error list and the save-time check boxes (read when saving).
const std::set<std::string> kPassiveControls = {
    "txtPlayerName",      "lblStatus",          "ProgressBar",
    "chkRevealEntireMap", "chkUnlockJumpgates", "lblPlayerLocation",
    "fraSelectedFaction", "txtPlayerFileName",  "lstFileLoadErrors",
};

TEST(EventDispatch, EveryControlIsBoundAndEveryActiveOneHasAHandler) {
    EditorState state;
    std::vector<std::string> unbound;
    std::vector<std::string> withoutHandler;
    std::vector<std::string> passiveWithHandler;
    int visited = 0;
    forEachControl(state.controls(), [&](std::string_view name, const auto& control) {
        ++visited;
        const std::string text(name);
        if (!state.editor.isBound(&control)) {
            unbound.push_back(text);
        }
        const bool passive = kPassiveControls.contains(text);
        if (!passive && !state.editor.hasHandler(&control)) {
            withoutHandler.push_back(text);
        }
        if (passive && state.editor.hasHandler(&control)) {
            passiveWithHandler.push_back(text);
        }
    });
    EXPECT_EQ(visited, 49);
    EXPECT_EQ(unbound, std::vector<std::string>{});
    EXPECT_EQ(withoutHandler, std::vector<std::string>{});
    EXPECT_EQ(passiveWithHandler, std::vector<std::string>{});
}

TEST(EventDispatch, AControlOfAnotherEditorIsRefused) {
    EditorState state;
    EditorState other;
    other.setLines(standardCharacterLines());
    const auto before = state.lines();
    EXPECT_FALSE(state.editor.setText(other.controls().txtPlayerMoney, "5"));
    EXPECT_FALSE(state.editor.click(other.controls().cmdDeleteAllCargo));
    EXPECT_FALSE(state.editor.isBound(&other.controls().lstSystems));
    EXPECT_EQ(state.lines(), before);
    EXPECT_EQ(other.controls().txtPlayerMoney.text, "2000");
}

// A user's event on a disabled control is refused and changes nothing, for every kind.
TEST(EventDispatch, DisabledControlsRefuseEveryKindOfEvent) {
    EditorState state;
    auto lines = standardCharacterLines();
    removeLinesStartingWith(lines, "equip = 2460000301"); // no engine: its list stays disabled
    state.setLines(lines);
    CharacterEditor& editor = state.editor;
    const EditorControls& c = state.controls();
    const auto before = state.lines();
    ASSERT_FALSE(c.cmbPlayerEngine.enabled);
    ASSERT_FALSE(c.txtCargoAddNumberUnits.enabled);
    ASSERT_FALSE(c.vscCargoAddNumberUnits.enabled);
    ASSERT_FALSE(c.cmdAddCargo.enabled);

    EXPECT_FALSE(editor.select(c.cmbPlayerEngine, 1));
    EXPECT_EQ(c.cmbPlayerEngine.selected, -1);
    EXPECT_FALSE(editor.setText(c.txtCargoAddNumberUnits, "7"));
    EXPECT_EQ(c.txtCargoAddNumberUnits.text, "1");
    EXPECT_FALSE(editor.setValue(c.vscCargoAddNumberUnits, 7));
    EXPECT_EQ(c.vscCargoAddNumberUnits.value, 1);
    EXPECT_FALSE(editor.click(c.cmdAddCargo));
    EXPECT_EQ(state.lines(), before);
    EXPECT_TRUE(state.dialogs.shown.empty());
}

// Without a character no handler that works on one runs, whatever the event: the cargo and
// faction handlers included. Closing still works.
TEST(EventDispatch, WithoutACharacterNoHandlerRuns) {
    EditorState state;
    state.setLines(standardCharacterLines());
    CharacterEditor& editor = state.editor;
    const EditorControls& c = state.controls();
    editor.Form_Unload();
    ASSERT_FALSE(editor.characterLoaded());
    const auto before = state.lines();

    editor.select(c.cmbAvailableCargo, 0);
    EXPECT_FALSE(c.cmdAddCargo.enabled); // cmbAvailableCargo_Click did not run
    editor.select(c.lstFactions, 0);
    EXPECT_EQ(c.fraSelectedFaction.text, "Selected Faction ");
    editor.setValue(c.sldAllFactionPopularity, 40);
    editor.setText(c.txtPlayerMoney, "99");
    editor.select(c.cmbPlayerShip, c.cmbPlayerShip.indexOf("Defender"));
    editor.select(c.lstBases, c.lstBases.indexOf("Fort Bush"));
    editor.click(c.cmdDeleteAllCargo);
    editor.click(c.cmdSave);
    EXPECT_EQ(state.lines(), before);
    EXPECT_TRUE(state.dialogs.shown.empty());

    editor.click(c.cmdClose);
    EXPECT_EQ(state.host.closeEditorCalls, 1);
}

} // namespace
} // namespace pilotsmith::test
