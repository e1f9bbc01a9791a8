#include "core/line_store.h"
#include "core/project_info.h"
#include "editor/editor_fixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace pilotsmith::test {
namespace {

using Rows = std::vector<std::string>;
using Names = std::set<std::string>;

const std::string kReport = std::string(kSupportAddress) + "!";

void moveTo(CharacterEditor& editor, const std::string& system, const std::string& base) {
    editor.select(editor.controls().lstSystems, editor.controls().lstSystems.indexOf(system));
    editor.select(editor.controls().lstBases, editor.controls().lstBases.indexOf(base));
}

TEST(Location, CharacterInSpaceIsDockedAtTheChosenBase) {
    EditorHarness harness;
    auto& editor = harness.load(characterInSpaceLines());
    moveTo(editor, "California", "Los Angeles");

    auto expected = characterInSpaceLines();
    replaceLineStartingWith(expected, "system = ", "system = li02");
    replaceLineStartingWith(expected, "pos = ", "base = li02_01_base");
    removeLinesStartingWith(expected, "location = ");
    // The entry after the position line was CR LF's empty entry: the next line stays.
    EXPECT_EQ(writeLineStore(editor.lineStore()), crlfText(expected));
    EXPECT_EQ(editor.controls().lblPlayerLocation.text, "Los Angeles, California");
    EXPECT_TRUE(harness.dialogs.shown.empty());
}

// With bare line feeds there is no empty entry after the position line, so the line that
// follows it is the one emptied.
TEST(Location, PositionLineWithBareLineFeedsKeepsTheNextLine) {
    auto lines = characterInSpaceLines();
    removeLinesStartingWith(lines, "location = ");
    EditorHarness harness;
    auto& editor = harness.load(joinLines(lines, "\n") + "\n");
    moveTo(editor, "California", "Los Angeles");
    auto expected = lines;
    replaceLineStartingWith(expected, "system = ", "system = li02");
    replaceLineStartingWith(expected, "pos = ", "base = li02_01_base");
    EXPECT_EQ(writeLineStore(editor.lineStore()), joinLines(expected, "\n") + "\n");
}

TEST(Location, DockedCharacterMovesToAnotherBase) {
    EditorHarness harness;
    auto& editor = harness.load(standardCharacterLines());
    moveTo(editor, "New York", "Fort Bush");
    auto expected = standardCharacterLines();
    replaceLineStartingWith(expected, "base = ", "base = li01_02_base");
    removeLinesStartingWith(expected, "location = ");
    EXPECT_EQ(writeLineStore(editor.lineStore()), crlfText(expected));
    EXPECT_EQ(editor.controls().lblPlayerLocation.text, "Fort Bush, New York");
}

TEST(Location, SelectingASystemAloneChangesNoLine) {
    EditorHarness harness;
    auto& editor = harness.load(characterInSpaceLines());
    const std::string before = writeLineStore(editor.lineStore());
    editor.select(editor.controls().lstSystems, editor.controls().lstSystems.indexOf("New London"));
    EXPECT_EQ(editor.controls().lstBases.rows, Rows({"Planet New London"}));
    EXPECT_EQ(editor.controls().lstBases.selected, -1);
    EXPECT_EQ(writeLineStore(editor.lineStore()), before);
}

TEST(Location, SystemWhoseNicknameIsNotFourCharactersHasNoBases) {
    GameData data = standardGameData();
    data.tables["systems"].push_back("li01x = Odd Space");
    data.tables["bases"].push_back("li01x_base = Odd Base");
    EditorHarness harness(data);
    auto& editor = harness.load(characterInSpaceLines());
    editor.select(editor.controls().lstSystems, editor.controls().lstSystems.indexOf("Odd Space"));
    EXPECT_EQ(editor.controls().lstBases.rows, Rows{});
}

TEST(Location, MissingSystemLineReportsItAndTheBaseLine) {
    EditorHarness harness;
    auto& editor = harness.load(characterInSpaceLines());
    blankLineStartingWithAsUser(editor, harness.dialogs, "system = ");
    moveTo(editor, "California", "Los Angeles");
    EXPECT_EQ(harness.dialogs.messages(),
              Rows({"Unable to find system line in inputfile!  Please report bug (and "
                    "send this .fl file) to " +
                        kReport,
                    "Unable to find base or pos line in inputfile!  Please report bug "
                    "(and send this .fl file) to " +
                        kReport}));
    // The location step still runs; it stops at the position line above the location line.
    EXPECT_EQ(editor.lineStore()[editor.lineStore().scan(0, "pos = ")], "pos = -33367, 0, -27205");
    EXPECT_NE(editor.lineStore().scan(0, "location = "), editor.lineStore().sentinelIndex());
}

TEST(Location, UnknownSystemNameStillMovesTheBaseLine) {
    EditorHarness harness;
    auto& editor = harness.load(standardCharacterLines());
    const auto& c = editor.controls();
    // The system's bases stay listed when the system's row is unselected.
    editor.select(c.lstSystems, c.lstSystems.indexOf("California"));
    editor.select(c.lstSystems, -1);
    editor.select(c.lstBases, c.lstBases.indexOf("Los Angeles"));
    EXPECT_EQ(harness.dialogs.messages(),
              Rows({"Unknown system name [], please report bug (and send this .fl "
                    "file) to " +
                    kReport}));
    EXPECT_EQ(c.lblPlayerLocation.text, "Los Angeles, ");
    // The base search starts at line 0; the system line is left alone.
    EXPECT_EQ(editor.lineStore()[editor.lineStore().scan(0, "base = ")], "base = li02_01_base");
    EXPECT_EQ(editor.lineStore()[editor.lineStore().scan(0, "system = ")], "system = li01");
}

TEST(Location, BaseLineAboveTheSystemLineIsNotFound) {
    auto lines = standardCharacterLines();
    removeLinesStartingWith(lines, "location = ");
    removeLinesStartingWith(lines, "base = ");
    insertBefore(lines, "system = ", "base = li01_01_base");
    EditorHarness harness;
    auto& editor = harness.load(lines);
    harness.dialogs.clear();
    moveTo(editor, "California", "Los Angeles");
    EXPECT_EQ(harness.dialogs.messages(),
              Rows({"Unable to find base or pos line in inputfile!  Please report bug "
                    "(and send this .fl file) to " +
                    kReport}));
    EXPECT_EQ(editor.lineStore()[editor.lineStore().scan(0, "base = ")], "base = li01_01_base");
}

} // namespace
} // namespace pilotsmith::test
