// pilotsmith-cli over character files as players, server admins and mod makers write them
// (fixtures in tests/fixtures/wild, read with the shipped reference data).
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace pilotsmith::test {
namespace {

std::string shippedDataOption() {
    return " --data-dir " + shellQuoted(std::string(PILOTSMITH_SOURCE_DIR) + "/data");
}

std::string fixture(const std::string& name) {
    return (fixturesDir() / "wild" / name).string();
}

// What `show --json` gives for one place of its document.
struct ShowCase {
    const char* name;
    std::string fixture;
    std::string pointer;
    nlohmann::json expected;
};

class WildShow : public testing::TestWithParam<ShowCase> {};

TEST_P(WildShow, ReadsTheFileAsTheGameDoes) {
    const ShowCase& c = GetParam();
    const CliRun run = runPilotsmithCli("show " + shellQuoted(fixture(c.fixture)) +
                                        shippedDataOption() + " --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at(nlohmann::json::json_pointer(c.pointer)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WildShow,
    testing::Values(
        ShowCase{"MixedCaseSystem", "mixed_case_nicknames.fl", "/location",
                 "Planet New Berlin, New Berlin"},
        ShowCase{"MixedCaseFaction", "mixed_case_nicknames.fl", "/factions/0/name",
                 "Liberty Navy (li_n_grp)"},
        ShowCase{"MixedCaseNoErrors", "mixed_case_nicknames.fl", "/loadErrors",
                 nlohmann::json::array()},
        ShowCase{"ShipAsNickname", "nickname_values.fl", "/ship", "Starflier (ge_fighter)"},
        ShowCase{"EngineAsNickname", "nickname_values.fl", "/engine", "Starflier Engine"},
        ShowCase{"GunAsNickname", "nickname_values.fl", "/forwardHardpoints",
                 nlohmann::json({"Justice Mk I"})},
        ShowCase{"CargoAsNickname", "nickname_values.fl", "/cargo",
                 nlohmann::json::parse(R"([{"name": "Shield Battery", "amount": 10}])")},
        ShowCase{"CommentAfterCount", "comment_after_value.fl", "/cargo/0/amount", 1},
        ShowCase{"MoneyAboveHouses", "money_above_houses.fl", "/loadErrors",
                 nlohmann::json::array()},
        ShowCase{"ServerSectionsHouseLine", "multiplayer_account.fl", "/factions",
                 nlohmann::json::array()},
        ShowCase{"RealServerFile", "real/bmod_restart_xenos.fl", "/location",
                 "Ouray Base, Colorado"}),
    [](const testing::TestParamInfo<ShowCase>& param) { return std::string(param.param.name); });

// What `edit` without --yes prints: the text a save would write.
struct EditCase {
    const char* name;
    std::string fixture;
    std::string options;
    std::string expectedLine; // a line the text holds
    std::string goneLine;     // a line it no longer holds ("" for none)
};

class WildEdit : public testing::TestWithParam<EditCase> {};

TEST_P(WildEdit, ChangesOnlyWhatWasEdited) {
    const EditCase& c = GetParam();
    const CliRun run = runPilotsmithCli("edit " + shellQuoted(fixture(c.fixture)) +
                                        shippedDataOption() + " " + c.options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string text = "\n" + run.out;
    std::erase(text, '\r'); // the fixtures end their lines with CR LF or LF
    EXPECT_NE(text.find("\n" + c.expectedLine + "\n"), std::string::npos) << run.out;
    if (!c.goneLine.empty()) {
        EXPECT_EQ(text.find("\n" + c.goneLine + "\n"), std::string::npos) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WildEdit,
    testing::Values(EditCase{"DockingKeepsTheShipLine", "in_space_lf.fl",
                             "--system 'New York' --base 'Planet Manhattan'",
                             "ship_archetype = 2151746432", "pos = 1, 2, 3"},
                    EditCase{"NamesakeFactionKept", "namesake_factions.fl",
                             "--reputation 'Liberty Navy (li_n_grp)=0.3'", "house = 0.5, li_n_grp2",
                             "house = 0.1, li_n_grp"},
                    EditCase{"MoneyEditKeepsTheLocation", "multiplayer_account.fl", "--money 5",
                             "location = 2835349130", "money = 2000"}),
    [](const testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

// `edit FILE --yes` without an edit writes the file back byte for byte.
TEST(WildEditYes, SavesEveryFileWithAnEngineAndAPowerGeneratorUnchanged) {
    for (const std::string name :
         {"real/bmod_restart_xenos.fl", "game_order.fl", "mixed_case_nicknames.fl",
          "nickname_values.fl", "comment_after_value.fl", "money_above_houses.fl", "in_space_lf.fl",
          "namesake_factions.fl", "multiplayer_account.fl"}) {
        SCOPED_TRACE(name);
        TempDir temp;
        const auto path = temp / "Copy.fl";
        const std::string original = readFile(fixture(name));
        writeFile(path, original);
        const CliRun run =
            runPilotsmithCli("edit " + shellQuoted(path.string()) + shippedDataOption() + " --yes");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(readFile(path), original);
    }
}

} // namespace
} // namespace pilotsmith::test
