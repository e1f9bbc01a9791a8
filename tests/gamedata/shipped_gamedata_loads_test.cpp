#include "core/reference_tables.h"
#include "gamedata/table_capacity.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pilotsmith {
namespace {

// The editor's own loader reads every shipped file without a message, and finds the rows
// the editor relies on.
TEST(ShippedGamedataLoads, EditorLoaderReadsEveryFile) {
    std::vector<std::string> messages;
    const auto data =
        loadDataFiles(std::filesystem::path(PILOTSMITH_SOURCE_DIR) / "data", messages);
    ASSERT_TRUE(data.ok()) << data.error().message;
    EXPECT_TRUE(messages.empty()) << messages.front();
    for (const TableKind kind : allTableKinds()) {
        const auto& rows = data->table(kind).rows();
        EXPECT_FALSE(rows.empty()) << kindName(kind);
        EXPECT_LE(rows.size(), gamedata::tableCapacity(kind)) << kindName(kind);
    }
    const auto* defender = data->table(TableKind::ships).findRowByHashCode("3074863431");
    ASSERT_NE(defender, nullptr);
    EXPECT_EQ(defender->key, "li_elite");
    const auto* starflier = data->table(TableKind::ships).findRowByHashCode("2151746432");
    ASSERT_NE(starflier, nullptr);
    EXPECT_EQ(starflier->key, "ge_fighter");
    // A name chosen in a list leads back to the same row.
    EXPECT_EQ(data->table(TableKind::ships).findRowByName(starflier->name), starflier);

    const auto* newYork = data->table(TableKind::systems).findRowByKey("li01");
    ASSERT_NE(newYork, nullptr);
    EXPECT_EQ(newYork->name, "New York");
    const auto bases = data->basesInSystem("li01");
    ASSERT_FALSE(bases.empty());
    EXPECT_EQ(bases.front()->key, "li01_01_base");
    EXPECT_NE(data->table(TableKind::factions).findRowByKey("li_n_grp"), nullptr);
    EXPECT_EQ(data->table(TableKind::engines).firstRow()->key, "ge_gf1_engine_01");
    EXPECT_EQ(data->table(TableKind::powergenerators).firstRow()->key, "ge_fighter_power01");
}

} // namespace
} // namespace pilotsmith
