#include "selection/savegame_table.h"

#include <gtest/gtest.h>

namespace pilotsmith {
namespace {

const SavegameTable kTable = {
    {"Trader", "/saves/a.fl"},
    {"trader", "/saves/b.fl"},
    {"Pirate", "/saves/c.fl"},
};

TEST(PathForDescription, FindsTheRowWithExactlyThatText) {
    EXPECT_EQ(pathForDescription(kTable, "Trader"), std::filesystem::path("/saves/a.fl"));
    EXPECT_EQ(pathForDescription(kTable, "trader"), std::filesystem::path("/saves/b.fl"));
    EXPECT_EQ(pathForDescription(kTable, "Pirate"), std::filesystem::path("/saves/c.fl"));
}

TEST(PathForDescription, EmptyWhenNoRowMatches) {
    EXPECT_EQ(pathForDescription(kTable, "PIRATE"), std::filesystem::path());
    EXPECT_EQ(pathForDescription({}, "Trader"), std::filesystem::path());
}

} // namespace
} // namespace pilotsmith
