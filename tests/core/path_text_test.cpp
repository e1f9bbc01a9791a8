#include "core/path_text.h"

#include <gtest/gtest.h>

namespace pilotsmith {
namespace {

TEST(PathText, KeepsUtf8NamesBothWays) {
    for (const std::string text : {"/saves/\xD0\x9F\xD1\x91\xD1\x82\xD1\x80.fl", "Save01.fl",
                                   "Kr\xC3\xBCger/\xE2\x82\xAC \xF0\x9F\x9A\x80.fl", ""}) {
        EXPECT_EQ(pathToUtf8(pathFromUtf8(text)), text);
    }
}

// A path put together from parts reads back as the UTF-8 of its parts.
TEST(PathText, JoinedPartsReadAsUtf8) {
    const auto folder = pathFromUtf8("Accts/M\xC3\xBCller");
    const auto file = folder / pathFromUtf8("\xE2\x82\xAC.fl");
    EXPECT_EQ(pathToUtf8(file.filename()), "\xE2\x82\xAC.fl");
    EXPECT_EQ(pathToUtf8(file.parent_path().filename()), "M\xC3\xBCller");
    EXPECT_EQ(pathToUtf8(file.stem()), "\xE2\x82\xAC");
}

} // namespace
} // namespace pilotsmith
