#include "gamedata/display_name_cleaning.h"
#include "gamedata/names_export_parser.h"

#include <gtest/gtest.h>

namespace pilotsmith::gamedata {
namespace {

TEST(NamesExport, KeepsNameBlocksByGlobalId) {
    const std::string text = "\n0\nNAME\nObject Unknown\n\n"
                             "196609\nNAME\nNew York\n\n"
                             "66106\nINFOCARD\n<RDL><TEXT>New York</TEXT></RDL>\n\n"
                             "263705\r\nNAME\r\nStarflier Powerplant\r\n\r\n"
                             "5\nNAME\n\n\n"
                             "7\nNAME\nTwo\nLines\n\n"
                             "8\nNAME\n2000";
    const auto names = parseNamesExport(text, "export.txt");
    ASSERT_TRUE(names.ok()) << names.error().message;
    EXPECT_EQ(names->find(0), "Object Unknown");
    EXPECT_EQ(names->find(196609), "New York");
    EXPECT_EQ(names->find(66106), ""); // infocards are not names
    EXPECT_EQ(names->find(263705), "Starflier Powerplant");
    EXPECT_EQ(names->find(5), "");
    EXPECT_EQ(names->find(7), "Two Lines");
    EXPECT_EQ(names->find(8), "2000"); // a text may look like a number
}

TEST(NamesExport, MalformedBlocksNameFileAndLine) {
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"1\nNAME\nA\n\nword\nNAME\nB\n", "line 5"},
        {"1\nNAME\nA\n\n2\nTITLE\nB\n", "line 6"},
        {"1\nNAME\nA\n\n3", "line 5"},
        {"99999999999\nNAME\nA\n", "line 1"},
    };
    for (const auto& broken : cases) {
        const auto names = parseNamesExport(broken.text, "names.txt");
        ASSERT_FALSE(names.ok()) << broken.text;
        EXPECT_NE(names.error().message.find("names.txt " + broken.line), std::string::npos)
            << names.error().message;
    }
}

TEST(DisplayNameCleaning, OneLineOfValidUtf8) {
    const struct {
        std::string raw;
        std::string clean;
    } cases[] = {
        {"Liberty Navy", "Liberty Navy"},
        {"  padded  ", "padded"},
        {"Traders\r\nGuild", "Traders Guild"},
        {"Tab\tand\vform\ffeed", "Tab and form feed"},
        {"Bell\x07!", "Bell !"},
        {"Line\xE2\x80\xA8separator", "Line separator"}, // U+2028
        {"Next\xC2\x85line", "Next line"},               // U+0085
        {"Kr\xC3\xBCger", "Kr\xC3\xBCger"},              // UTF-8 stays
        {"Kr\xFCger", "Kr\xC3\xBCger"},                  // Windows-1252 becomes UTF-8
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"Un\x81"
         "defined\x9D",
         "Un defined"},                               // bytes the code page leaves undefined
        {"cut \xE2\x82", "cut \xC3\xA2\xE2\x80\x9A"}, // a cut sequence is taken byte by byte
        {"\r\n", ""},
    };
    for (const auto& name : cases) {
        EXPECT_EQ(cleanDisplayName(name.raw), name.clean) << name.raw;
    }
}

} // namespace
} // namespace pilotsmith::gamedata
