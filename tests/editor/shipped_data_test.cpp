// The shipped reference data against a character built from the unmodded game's own items:
// everything a real ship carries is named, except the scanner, tractor and contrail, which
// no equipment list shows.
#include "core/nickname_hash.h"
#include "editor/editor_fixture.h"

#include <gtest/gtest.h>

namespace pilotsmith::test {
namespace {

std::string equip(std::string_view nickname, std::string_view hardpoint) {
    return "equip = " + nicknameHashText(nickname) + ", " + std::string(hardpoint) + ", 1";
}

std::string cargo(std::string_view nickname, int count) {
    return "cargo = " + nicknameHashText(nickname) + ", " + std::to_string(count) + ", , , 0";
}

TEST(ShippedData, AStarterCharacterLoadsWithOnlyTheUnlistedAttachmentsReported) {
    const std::vector<std::string> lines = {
        "[Player]",
        "description = 0053007400610072007400650072",
        "tstamp = 30500000, 2937000000",
        "house = 0.91, li_n_grp",
        "house = -0.65, li_p_grp",
        "house = 0.5, li_lsf_grp",
        "money = 2000",
        "system = li01",
        "base = li01_01_base",
        "location = 2835349130",
        "ship_archetype = " + nicknameHashText("ge_fighter"),
        equip("ge_gf1_engine_01", ""),
        equip("ge_fighter_power01", ""),
        equip("shield01_mark01_lf", "HpShield01"),
        equip("li_gun01_mark01", "HpWeapon01"),
        equip("li_gun01_mark01", "HpWeapon02"),
        equip("ge_s_cm_01", "HpCM01"),
        equip("SmallWhite", "HpRunningLight01"),
        equip("ge_s_scanner_01", ""),
        equip("ge_s_tractor_01", ""),
        equip("contrail01", "HpContrail01"),
        cargo("ge_s_repair_01", 10),
        cargo("ge_s_battery_01", 10),
        cargo("ge_s_cm_01_ammo", 20),
        cargo("commodity_diamonds", 5),
        "last_base = li01_01_base",
        "visit = 2208796239, 1",
        "locked_gate = 2830511361",
        "wg = 2468014625, 1",
    };

    EditorEnvironment environment;
    environment.dataDir = std::filesystem::path(PILOTSMITH_SOURCE_DIR) / "data";
    TempDir temp;
    const auto path = temp / "Starter.fl";
    writeFile(path, encodeSavegame(crlfText(lines), SavegameForm::encrypted));
    FakeDialogs dialogs;
    FakeWindowHost host;
    CharacterEditor editor(dialogs, host, environment);
    editor.Form_Load(OpenRequest{"Starter", path});

    const auto unlisted = [](std::string_view nickname, std::string_view hardpoint) {
        return equip(nickname, hardpoint) +
               ": Unknown hashcode!  May be a tractor beam, or scanner.";
    };
    EXPECT_EQ(
        editor.controls.lstFileLoadErrors.rows,
        (std::vector<std::string>{unlisted("ge_s_scanner_01", ""), unlisted("ge_s_tractor_01", ""),
                                  unlisted("contrail01", "HpContrail01")}));
    EXPECT_TRUE(dialogs.messages().empty());
    const auto& c = editor.controls;
    EXPECT_EQ(c.lstSystems.selectedText(), "New York");
    EXPECT_EQ(c.lstBases.selectedText(), "Planet Manhattan");
    EXPECT_EQ(c.lblPlayerLocation.text, "Planet Manhattan, New York");
    EXPECT_EQ(c.cmbPlayerEngine.selectedText(), "Starflier Engine");
    EXPECT_EQ(c.cmbPlayerPowerGenerator.selectedText(), "Starflier Powerplant");
    EXPECT_EQ(c.cmbPlayerShield.selectedText(), "Sentry L. F. Shield");
    EXPECT_EQ(c.lstPlayerForwardHardpoints.rows,
              (std::vector<std::string>{"Justice Mk I", "Justice Mk I"}));
    EXPECT_EQ(c.lstPlayerEquipment.rows, (std::vector<std::string>{"Countermeasure Dropper"}));
    EXPECT_EQ(c.lstPlayerLights.rows, (std::vector<std::string>{"SmallWhite"}));
    EXPECT_EQ(c.lstPlayerCargo.rows,
              (std::vector<std::string>{"Nanobots", "Shield Battery", "Countermeasure Flare",
                                        "Diamonds"}));
    EXPECT_EQ(c.lstPlayerCargoAmounts.rows, (std::vector<std::string>{"10", "10", "20", "5"}));
    EXPECT_EQ(c.lstFactions.count(), 3);
}

} // namespace
} // namespace pilotsmith::test
