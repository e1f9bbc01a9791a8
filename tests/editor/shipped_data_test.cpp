// The shipped reference data against a character built from the unmodded game's own items:
// everything a real ship carries is named, except the scanner, tractor and contrail, which
// no equipment list shows.
#include "core/nickname_hash.h"
#include "editor/editor_fixture.h"
#include "support/starter_character.h"

#include <gtest/gtest.h>

namespace pilotsmith::test {
namespace {

TEST(ShippedData, AStarterCharacterLoadsWithOnlyTheUnlistedAttachmentsReported) {
    const std::vector<std::string> lines = starterCharacterLines();

    EditorEnvironment environment;
    // Points the editor at the data folder of the source tree, so the names expected below come
    // from the shipped tables and not from test data.
    environment.dataDir = std::filesystem::path(PILOTSMITH_SOURCE_DIR) / "data";
    TempDir temp;
    const auto path = temp / "Starter.fl";
    writeFile(path, encodeSavegame(crlfText(lines), SavegameForm::encrypted));
    // The fakes are declared before the editor, so they are destroyed after it.
    FakeDialogs dialogs;
    FakeWindowHost host;
    CharacterEditor editor(dialogs, host, environment);
    editor.Form_Load(OpenRequest{"Starter", path});

    // A load error row is the character's own equip line followed by the message, so the expected
    // rows are built with the same equipLine helper. The scanner and tractor have an empty
    // hardpoint.
    const auto unlisted = [](std::string_view nickname, std::string_view hardpoint) {
        return equipLine(nickname, hardpoint) +
               ": Unknown hashcode!  May be a tractor beam, or scanner.";
    };
    EXPECT_EQ(
        editor.controls().lstFileLoadErrors.rows,
        (std::vector<std::string>{unlisted("ge_s_scanner_01", ""), unlisted("ge_s_tractor_01", ""),
                                  unlisted("contrail01", "HpContrail01")}));
    // Unknown equipment is reported in the error list alone and opens no message box.
    EXPECT_TRUE(dialogs.messages().empty());
    const auto& c = editor.controls();
    EXPECT_EQ(c.lstSystems.selectedText(), "New York");
    EXPECT_EQ(c.lstBases.selectedText(), "Planet Manhattan");
    EXPECT_EQ(c.lblPlayerLocation.text, "Planet Manhattan, New York");
    EXPECT_EQ(c.cmbPlayerEngine.selectedText(), "Starflier Engine");
    EXPECT_EQ(c.cmbPlayerPowerGenerator.selectedText(), "Starflier Powerplant");
    EXPECT_EQ(c.cmbPlayerShield.selectedText(), "Sentry L. F. Shield");
    // Two guns of one type stay two rows; they are not merged into one.
    EXPECT_EQ(c.lstPlayerForwardHardpoints.rows,
              (std::vector<std::string>{"Justice Mk I", "Justice Mk I"}));
    EXPECT_EQ(c.lstPlayerEquipment.rows, (std::vector<std::string>{"Countermeasure Dropper"}));
    EXPECT_EQ(c.lstPlayerLights.rows, (std::vector<std::string>{"SmallWhite"}));
    EXPECT_EQ(c.lstPlayerCargo.rows,
              (std::vector<std::string>{"Nanobots", "Shield Battery", "Countermeasure Flare",
                                        "Diamonds"}));
    // Amounts pair with the cargo rows by position: 20 belongs to Countermeasure Flare and 5 to
    // Diamonds.
    EXPECT_EQ(c.lstPlayerCargoAmounts.rows, (std::vector<std::string>{"10", "10", "20", "5"}));
    EXPECT_EQ(c.lstFactions.count(), 3);
}

} // namespace
} // namespace pilotsmith::test
