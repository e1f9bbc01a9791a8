#include "core/nickname_hash.h"

#include <gtest/gtest.h>
#include <string>

namespace pilotsmith {
namespace {

struct KnownHash {
    const char* nickname;
    std::uint32_t hash;
};

// Values the game itself writes into savegames and INI files.
constexpr KnownHash knownHashes[] = {
    {"li_elite", 3074863431u},
    {"li_fighter", 2650442112u},
    {"ge_fighter", 2151746432u},
    {"Li01_to_Li02", 2830511361u},
};

TEST(NicknameHash, MatchesTheGamesValues) {
    for (const auto& known : knownHashes) {
        EXPECT_EQ(nicknameHash(known.nickname), known.hash) << known.nickname;
        EXPECT_EQ(nicknameHashText(known.nickname), std::to_string(known.hash)) << known.nickname;
    }
}

TEST(NicknameHash, IgnoresCase) {
    EXPECT_EQ(nicknameHash("LI_ELITE"), nicknameHash("li_elite"));
    EXPECT_EQ(nicknameHash("Li_Elite"), 3074863431u);
    EXPECT_EQ(nicknameHash("li01_to_li02"), nicknameHash("LI01_TO_LI02"));
}

TEST(NicknameHash, TextIsTenDigitsWithTopBitSet) {
    for (const char* nickname : {"", "a", "li01", "x", "commodity_gold"}) {
        const std::string text = nicknameHashText(nickname);
        EXPECT_EQ(text.size(), 10u) << nickname;
        EXPECT_NE(nicknameHash(nickname) & 0x80000000u, 0u) << nickname;
    }
}

TEST(NicknameHash, DifferentNicknamesDiffer) {
    EXPECT_NE(nicknameHash("li_elite"), nicknameHash("li_elite2"));
    EXPECT_NE(nicknameHash("li01"), nicknameHash("li02"));
}

} // namespace
} // namespace pilotsmith
