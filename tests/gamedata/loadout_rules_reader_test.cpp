#include "core/nickname_hash.h"
#include "gamedata/bini_builder.h"
#include "gamedata/bini_parser.h"
#include "gamedata/loadout_rules_reader.h"
#include "gamedata/text_ini_parser.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace pilotsmith::gamedata {
namespace {

enum class IniForm { text, binary };

IniDocument fixture(std::string_view name, IniForm form) {
    const std::string text =
        test::readFile(test::fixturesDir() / "gamedata" / "loadout" / std::string(name));
    auto document = form == IniForm::text
                        ? parseTextIni(text, name)
                        : parseBini(test::buildBini(test::typedSectionsOfTextIni(text)), name);
    EXPECT_TRUE(document.ok()) << (document.ok() ? "" : document.error().message);
    return document.ok() ? std::move(*document) : IniDocument{};
}

class LoadoutRulesReader : public ::testing::TestWithParam<IniForm> {
protected:
    LoadoutRules rules = readLoadoutRules({fixture("equipment.ini", GetParam())},
                                          {fixture("shiparch.ini", GetParam())});
};

TEST_P(LoadoutRulesReader, ShipsKeepTheirLimitsAndHardpointsByType) {
    const ShipRules* fighter = rules.ship(nicknameHash("xx_fighter"));
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->nickname, "xx_fighter");
    EXPECT_EQ(fighter->holdSize, 20.0);
    EXPECT_EQ(fighter->nanobotLimit, 10);
    EXPECT_EQ(fighter->shieldBatteryLimit, 12);
    ASSERT_EQ(fighter->hardpointGroups.size(), 4u);
    EXPECT_EQ(fighter->hardpointGroups[1].type, "hp_gun_special_1");
    EXPECT_EQ(fighter->hardpointGroups[1].hardpoints,
              (std::vector<std::string>{"HpWeapon01", "HpWeapon02", "HpWeapon03"}));
    EXPECT_TRUE(fighter->takes("hp_gun_special_2", "hpweapon02"));
    EXPECT_FALSE(fighter->takes("hp_gun_special_2", "HpWeapon03"));
    EXPECT_TRUE(fighter->hasHardpoint("HpWeapon03"));

    const ShipRules* bare = rules.ship(nicknameHash("xx_bare"));
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->holdSize.has_value());
    EXPECT_FALSE(bare->nanobotLimit.has_value());
    EXPECT_TRUE(bare->hardpointGroups.empty());
}

struct ExpectedItem {
    std::string nickname;
    std::string hardpointType;
    std::optional<double> volume;
    std::optional<long long> ammoLimit;
    ItemRole role;
};

TEST_P(LoadoutRulesReader, ItemsKeepTheirHardpointTypeVolumeAndRole) {
    const std::vector<ExpectedItem> expected = {
        {"xx_gun_class2", "hp_gun_special_2", 3.5, std::nullopt, ItemRole::other},
        {"xx_shield", "hp_fighter_shield_special_1", 1.0, std::nullopt, ItemRole::other},
        {"xx_thruster", "hp_thruster", 1.0, std::nullopt, ItemRole::other},
        {"xx_cm_dropper", "hp_countermeasure_dropper", std::nullopt, std::nullopt, ItemRole::other},
        {"xx_mine_dropper", "hp_mine_dropper", std::nullopt, std::nullopt, ItemRole::other},
        // Ammunition is carried, not mounted: its hp_type is no mounting rule.
        {"xx_missile_ammo", "", 0.5, 30, ItemRole::ammunition},
        {"xx_nanobots", "", 0.0, std::nullopt, ItemRole::nanobots},
        {"xx_batteries", "", std::nullopt, std::nullopt, ItemRole::shieldBatteries},
        {"xx_gold", "", 2.0, std::nullopt, ItemRole::other},
    };
    for (const auto& want : expected) {
        const ItemRules* item = rules.item(nicknameHash(want.nickname));
        ASSERT_NE(item, nullptr) << want.nickname;
        EXPECT_EQ(item->nickname, want.nickname);
        EXPECT_EQ(item->hardpointType, want.hardpointType) << want.nickname;
        EXPECT_EQ(item->volume, want.volume) << want.nickname;
        EXPECT_EQ(item->ammoLimit, want.ammoLimit) << want.nickname;
        EXPECT_EQ(item->role, want.role) << want.nickname;
    }
    // An engine states no rule the check uses.
    EXPECT_EQ(rules.item(nicknameHash("xx_engine")), nullptr);
    EXPECT_EQ(rules.items().size(), expected.size());
}

TEST_P(LoadoutRulesReader, WrittenRulesReadBackTheSame) {
    auto read = parseLoadoutRules(formatLoadoutRules(rules));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(formatLoadoutRules(*read), formatLoadoutRules(rules));
    EXPECT_EQ(read->ships().size(), rules.ships().size());
    EXPECT_EQ(read->items().size(), rules.items().size());
}

INSTANTIATE_TEST_SUITE_P(BothIniForms, LoadoutRulesReader,
                         ::testing::Values(IniForm::text, IniForm::binary),
                         [](const auto& testInfo) {
                             return testInfo.param == IniForm::text ? "Text" : "Binary";
                         });

} // namespace
} // namespace pilotsmith::gamedata
