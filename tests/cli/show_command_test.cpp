#include "editor/editor_fixture.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pilotsmith::test {
namespace {

std::string quoted(const std::string& text) {
    return shellQuoted(text);
}

// Runs pilotsmith-cli with `arguments` (already quoted where needed).
CliRun runCli(const TempDir& /*temp*/, const std::string& arguments,
              const std::string& environment = {}) {
    return runPilotsmithCli(arguments, environment);
}

std::vector<std::string> docked() {
    auto lines = standardCharacterLines();
    removeLinesStartingWith(lines, "location = ");
    return lines;
}

TEST(ShowCommand, JsonOfAnEncryptedSavegame) {
    EditorHarness harness;
    const auto path = harness.writeSavegame(crlfText(docked()), SavegameForm::encrypted);
    const auto result = runCli(harness.temp, "show " + quoted(path.string()) + " --data-dir " +
                                                 quoted(harness.dataDir.string()) + " --json");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);

    EXPECT_EQ(json["money"], 2000);
    EXPECT_EQ(json["system"], "New York");
    EXPECT_EQ(json["base"], "Planet Manhattan");
    EXPECT_EQ(json["location"], "Planet Manhattan, New York");
    EXPECT_EQ(json["ship"], "Starflier");
    EXPECT_EQ(json["engine"], "Starflier Engine");
    EXPECT_EQ(json["powerGenerator"], "Power Plant");
    EXPECT_EQ(json["shield"], "Basic Shield");
    EXPECT_EQ(json["forwardHardpoints"], nlohmann::json({"Justice Mk I"}));
    EXPECT_EQ(json["equipment"], nlohmann::json({"Basic Thruster"}));
    EXPECT_EQ(json["lights"], nlohmann::json({"Running Light"}));
    EXPECT_EQ(json["turrets"], nlohmann::json::array());
    EXPECT_EQ(json["cargo"], nlohmann::json::parse(R"([{"name": "Stalker Ammo", "amount": 25},
                                                       {"name": "Gold", "amount": 10}])"));
    EXPECT_EQ(json["factions"], nlohmann::json::parse(R"([
        {"name": "Liberty Navy", "nickname": "li_n_grp", "reputation": -0.65},
        {"name": "Liberty Police", "nickname": "li_p_grp", "reputation": 0.91},
        {"name": "Xenos", "nickname": "fc_x_grp", "reputation": 0.2}])"));
    EXPECT_EQ(json["loadErrors"], nlohmann::json::array());
    EXPECT_EQ(json["fileView"], nlohmann::json(docked()));
    // Showing never writes the savegame.
    EXPECT_EQ(readFile(path), encodeSavegame(crlfText(docked()), SavegameForm::encrypted));
}

// What the character lacks is null, not an empty text; a count that is not a whole number
// is null too.
TEST(ShowCommand, JsonNullsForWhatTheCharacterLacks) {
    auto lines = characterInSpaceLines();
    removeLinesStartingWith(lines, "money = ");
    removeLinesStartingWith(lines, "equip = 2460000301"); // the engine
    replaceLineStartingWith(lines, "ship_archetype = ", "ship_archetype = 1234567890");
    replaceLineStartingWith(lines, "cargo = 2460000101", "cargo = 2460000101, lots, , , 0");
    lines.insert(lines.begin() + 4, "house = 0.5, ");
    lines.insert(lines.begin() + 5, "house = 0.25, li_n_grp");
    EditorHarness harness;
    const auto path = harness.writeSavegame(crlfText(lines));
    const auto result = runCli(harness.temp, "show " + quoted(path.string()) + " --data-dir " +
                                                 quoted(harness.dataDir.string()) + " --json");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["money"], nullptr);
    EXPECT_EQ(json["base"], nullptr);
    EXPECT_EQ(json["location"], "-33367, 0, -27205, New York");
    EXPECT_EQ(json["ship"], nullptr);
    EXPECT_EQ(json["engine"], nullptr);
    EXPECT_EQ(json["powerGenerator"], "Power Plant");
    EXPECT_EQ(json["cargo"], nlohmann::json::parse(R"([{"name": "Stalker Ammo", "amount": 25},
                                                       {"name": "Gold", "amount": null}])"));
    // Records after one without a nickname are neither named nor listed.
    EXPECT_EQ(json["factions"][0],
              nlohmann::json::parse(R"({"name": null, "nickname": "", "reputation": 0.5})"));
    EXPECT_EQ(json["factions"][1]["name"], nullptr);
    EXPECT_EQ(json["factions"][1]["reputation"], 0.25);
}

TEST(ShowCommand, ReadableTextAndLoadErrors) {
    auto lines = characterInSpaceLines();
    removeLinesStartingWith(lines, "cargo = ");
    EditorHarness harness;
    const auto path = harness.writeSavegame(crlfText(lines));
    const auto result = runCli(harness.temp, "show " + quoted(path.string()) + " --data-dir " +
                                                 quoted(harness.dataDir.string()));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* expected : {"Money: 2000\n", "System: New York\n", "Base: \n",
                                 "Location: -33367, 0, -27205, New York\n", "Ship: Starflier\n",
                                 "Load errors:\n  Unable to find any cargo lines in the file!\n",
                                 "  Liberty Navy (li_n_grp): -0.65\n"}) {
        EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
    }
}

// The report is written in pieces: rows across piece ends, and a row longer than a piece.
// The shipped data names factions that share a name with their nickname added; the text
// report adds the nickname only to names that lack it.
TEST(ShowCommand, EachFactionNamesItsNicknameOnce) {
    const std::filesystem::path root = PILOTSMITH_SOURCE_DIR;
    const auto result =
        runPilotsmithCli("show " + shellQuoted(root / "examples" / "NewYorkStarter.fl") +
                         " --data-dir " + shellQuoted(root / "data"));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* expected :
         {"\n  Liberty Navy (li_n_grp): 0.91\n", "\n  Bretonia Armed Forces (br_n_grp): 0.2\n",
          "\n  Kusari Naval Forces (ku_n_grp): 0.0\n"}) {
        EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
    }
}

TEST(ShowCommand, LargeFileViewIsPrintedWhole) {
    auto lines = docked();
    for (int i = 0; i < 6'000; ++i) {
        lines.push_back("visit = " + std::to_string(1'000'000 + i) + ", 1");
    }
    lines.push_back("note = " + std::string(100'000, 'n'));
    lines.emplace_back("visit = 5, 1");
    EditorHarness harness;
    const auto path = harness.writeSavegame(crlfText(lines));
    const auto result = runCli(harness.temp, "show " + quoted(path.string()) + " --data-dir " +
                                                 quoted(harness.dataDir.string()));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string fileView = "File view:\n";
    for (const auto& line : lines) {
        fileView += "  " + line + "\n";
    }
    ASSERT_GE(result.out.size(), fileView.size());
    EXPECT_EQ(result.out.substr(result.out.size() - fileView.size()), fileView);
}

TEST(ShowCommand, DataFolderFromTheEnvironment) {
    EditorHarness harness;
    const auto path = harness.writeSavegame(crlfText(docked()));
    const auto result = runCli(harness.temp, "show " + quoted(path.string()) + " --json",
                               "PILOTSMITH_DATA_DIR=" + quoted(harness.dataDir.string()));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out)["engine"], "Starflier Engine");
}

// A savegame that cannot be read is reported in one line that names it and says why.
TEST(ShowCommand, AnUnreadableSavegameIsOneLine) {
    EditorHarness harness;
    const auto binary = harness.savegamePath();
    writeFile(binary, std::string("\x01\x00\x02", 3));
    const auto missing = harness.temp / "missing.fl";
    const struct {
        std::filesystem::path path;
        int errorNumber;
    } cases[] = {{binary, kCodecNotASavegame}, {missing, kCodecCannotReadInput}};
    for (const auto& c : cases) {
        const auto result =
            runCli(harness.temp, "show " + quoted(c.path.string()) + " --data-dir " +
                                     quoted(harness.dataDir.string()) + " --json");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "pilotsmith-cli show: " + c.path.string() +
                                  " was not loaded: Error Decoding File!  May not be a proper "
                                  "Freelancer character file.  Error number " +
                                  std::to_string(c.errorNumber) + "\n");
    }
}

TEST(ShowCommand, MissingDataFilesAreOneLine) {
    GameData data = standardGameData();
    data.missing = {"ammo", "ships"};
    EditorHarness harness(data);
    const auto path = harness.writeSavegame(crlfText(docked()));
    const auto result = runCli(harness.temp, "show " + quoted(path.string()) + " --data-dir " +
                                                 quoted(harness.dataDir.string()));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "pilotsmith-cli show: " + path.string() +
                              " was not loaded: GAMEDATA_ammo.txt missing, please re-install the "
                              "program! GAMEDATA_ships.txt missing, please re-install the "
                              "program!\n");
}

} // namespace
} // namespace pilotsmith::test
