#include "core/loadout_rules.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace pilotsmith::test {
namespace {

TEST(LoadoutRulesFile, ReadsEveryRecordKind) {
    const std::string text = "ship 2151746432 = ge_fighter, 20, 10, 12\r\n"
                             "hardpoints 2151746432 = hp_gun_special_1, HpWeapon01, HpWeapon02\r\n"
                             "hardpoints 2151746432 = hp_thruster, HpThruster01\r\n"
                             "item 3219265993 = li_gun01_mark01, hp_gun_special_1, 0, , \r\n"
                             "item 2911012559 = ge_s_repair_01, , 0, , nanobots\r\n"
                             "item 2210881030 = ge_s_cm_01_ammo, , 0.5, 50, ammo\r\n";
    auto rules = parseLoadoutRules(text);
    ASSERT_TRUE(rules.ok()) << rules.error().message;
    const ShipRules* ship = rules->ship(2151746432u);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->holdSize, 20.0);
    EXPECT_EQ(ship->shieldBatteryLimit, 12);
    ASSERT_EQ(ship->hardpointGroups.size(), 2u);
    EXPECT_TRUE(ship->takes("hp_thruster", "HpThruster01"));
    EXPECT_EQ(rules->item(2911012559u)->role, ItemRole::nanobots);
    EXPECT_EQ(rules->item(2210881030u)->ammoLimit, 50);
    EXPECT_EQ(rules->item(2210881030u)->volume, 0.5);
    EXPECT_EQ(formatLoadoutRules(*rules), text);
}

TEST(LoadoutRulesFile, AFaultyLineIsNamedByItsNumber) {
    const std::vector<std::string> faulty = {
        "ship 2151746432 ge_fighter, 20, 10, 12",      // no " = "
        "ship abc = ge_fighter, 20, 10, 12",           // no hash
        "ship 2151746432 = ge_fighter, 20, 10",        // a field short
        "ship 2151746432 = ge_fighter, lots, 10, 12",  // not a number
        "hardpoints 2151746432 = hp_gun_special_1",    // no hardpoint
        "item 3219265993 = li_gun01_mark01, , 0, , x", // unknown role
        "turret 3219265993 = li_gun01_mark01",         // unknown record
    };
    for (const auto& line : faulty) {
        auto rules = parseLoadoutRules("ship 1 = a, , , \r\n" + line + "\r\n");
        ASSERT_FALSE(rules.ok()) << line;
        EXPECT_EQ(rules.error().message, "GAMEDATA_loadout.txt line 2 cannot be read") << line;
    }
}

TEST(LoadoutRulesFile, HardpointsListedBeforeTheirShipLineStayWithTheShip) {
    auto rules = parseLoadoutRules("hardpoints 7 = hp_gun_special_1, HpWeapon01\n"
                                   "ship 7 = ge_fighter, 20, , \n"
                                   "hardpoints 7 = hp_thruster, HpThruster01\n");
    ASSERT_TRUE(rules.ok()) << rules.error().message;
    const ShipRules* ship = rules->ship(7);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->nickname, "ge_fighter");
    EXPECT_TRUE(ship->takes("hp_gun_special_1", "HpWeapon01"));
    EXPECT_TRUE(ship->takes("hp_thruster", "HpThruster01"));
}

// CR LF, LF and CR each end one line, so the faulty line is named as an editor counts it.
TEST(LoadoutRulesFile, LinesAreCountedWhateverTheirBreaks) {
    const struct {
        const char* name;
        std::string text;
        std::size_t faultyLine;
    } cases[] = {
        {"CR LF", "ship 1 = a, , , \r\n\r\nbad\r\n", 3},
        {"LF", "ship 1 = a, , , \n\nbad\n", 3},
        {"CR", "ship 1 = a, , , \r\rbad", 3},
        {"LF then CR LF", "ship 1 = a, , , \n\r\nbad", 3},
        {"a trailing field too many", "item 1 = a, , , , , \r\n", 1},
        {"an empty hardpoint at the end", "hardpoints 1 = hp_gun, HpWeapon01, \r\n", 1},
    };
    for (const auto& c : cases) {
        auto rules = parseLoadoutRules(c.text);
        ASSERT_FALSE(rules.ok()) << c.name;
        EXPECT_EQ(rules.error().message,
                  "GAMEDATA_loadout.txt line " + std::to_string(c.faultyLine) + " cannot be read")
            << c.name;
    }
}

TEST(LoadoutRulesFile, AFolderWithoutTheFileHasNoRules) {
    TempDir folder;
    auto none = loadLoadoutRules(folder.path());
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());

    writeFile(folder / "GAMEDATA_loadout.txt", "ship 1 = a, 5, , \n");
    auto some = loadLoadoutRules(folder.path());
    ASSERT_TRUE(some.ok());
    ASSERT_TRUE(some->has_value());
    EXPECT_EQ((*some)->ship(1)->holdSize, 5.0);
}

} // namespace
} // namespace pilotsmith::test
