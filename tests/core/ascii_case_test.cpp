#include "core/ascii_case.h"

#include <gtest/gtest.h>

namespace pilotsmith {
namespace {

// Only A to Z fold; every other byte, a Latin-1 or UTF-8 letter included, stays as it is
// whatever the process locale says.
TEST(AsciiCase, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(asciiLowerCase("Li_Elite-2 @[Z]"), "li_elite-2 @[z]");
    EXPECT_EQ(asciiUpperCase("engines_{a}"), "ENGINES_{A}");
    EXPECT_EQ(asciiLowerCase("\xC4\xD6 M\xC3\x9C"
                             "LLER"),
              "\xC4\xD6 m\xC3\x9C"
              "ller");
    EXPECT_EQ(asciiUpperCase("\xE4\xF6 m\xC3\xBC"), "\xE4\xF6 M\xC3\xBC");
}

TEST(AsciiCase, ComparesIgnoringCase) {
    const struct {
        const char* text;
        const char* other;
        bool equal;
        bool startsWith;
        bool endsWith;
        bool contains;
    } cases[] = {
        {"Restart.FL", "restart.fl", true, true, true, true},
        {"Save01.Fl", ".fl", false, false, true, true},
        {"HP_Turret01", "hp_turret", false, true, false, true},
        {"XX_restart.fl.bak", "RESTART.FL", false, false, false, true},
        {"li_n_grp", "li_n_grp_2", false, false, false, false},
        {"\xC4", "\xE4", false, false, false, false},
        {"", "", true, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(equalsIgnoringAsciiCase(c.text, c.other), c.equal) << c.text << " " << c.other;
        EXPECT_EQ(startsWithIgnoringAsciiCase(c.text, c.other), c.startsWith) << c.text;
        EXPECT_EQ(endsWithIgnoringAsciiCase(c.text, c.other), c.endsWith) << c.text;
        EXPECT_EQ(containsIgnoringAsciiCase(c.text, c.other), c.contains) << c.text;
    }
}

} // namespace
} // namespace pilotsmith
