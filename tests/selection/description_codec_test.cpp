#include "selection/description_codec.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace pilotsmith {
namespace {

struct HexCase {
    const char* name;
    const char* hex;
    std::optional<std::string> description;
};

class DecodeDescriptionHex : public testing::TestWithParam<HexCase> {};

TEST_P(DecodeDescriptionHex, DecodesUtf16CodeUnitsToUtf8) {
    EXPECT_EQ(decodeDescriptionHex(GetParam().hex), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeDescriptionHex,
    testing::Values(
        HexCase{"Ascii", "0048006900210021", "Hi!!"}, HexCase{"Empty", "", ""},
        HexCase{"LowerCaseDigits", "004a006f0065", "Joe"},
        HexCase{"Latin1", "0043006100660065003A00E900FF", "Cafe:\xC3\xA9\xC3\xBF"},
        // The high byte counts: 0141 is the Polish L with stroke, not "A".
        HexCase{"HighByteKept", "0141", "\xC5\x81"},
        HexCase{"Cyrillic", "041F04510442044000200031", "\xD0\x9F\xD1\x91\xD1\x82\xD1\x80 1"},
        HexCase{"ThreeByteUtf8", "65E5672C", "\xE6\x97\xA5\xE6\x9C\xAC"},
        HexCase{"SurrogatePair", "00410020D83DDE80", "A \xF0\x9F\x9A\x80"},
        HexCase{"HighSurrogateBeforeLetter", "D83D0041",
                "\xEF\xBF\xBD"
                "A"},
        HexCase{"HighSurrogateAtEnd", "0041D83D", "A\xEF\xBF\xBD"},
        HexCase{"LoneLowSurrogate", "DE800041",
                "\xEF\xBF\xBD"
                "A"},
        HexCase{"TwoHighSurrogates", "D83DD83DDE80", "\xEF\xBF\xBD\xF0\x9F\x9A\x80"},
        HexCase{"NotHex", "00G1", std::nullopt}, HexCase{"BlankInside", "0048 069", std::nullopt},
        HexCase{"SignInside", "+048", std::nullopt}, HexCase{"ThreeDigits", "004", std::nullopt},
        HexCase{"OneDigitTooMany", "004800690", std::nullopt},
        HexCase{"TwoDigits", "48", std::nullopt}),
    [](const testing::TestParamInfo<HexCase>& testCase) {
        return std::string(testCase.param.name);
    });

struct EntryCase {
    const char* name;
    const char* entry;
    std::optional<std::string> description;
};

class DescriptionFromEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(DescriptionFromEntry, TakesTheValueFromTwoCharactersAfterTheFirstEquals) {
    EXPECT_EQ(descriptionFromEntry(GetParam().entry), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionFromEntry,
    testing::Values(EntryCase{"Usual", "description = 0048006900210021", "Hi!!"},
                    EntryCase{"NothingAfterKey", "description = ", ""},
                    EntryCase{"EqualsAtEnd", "description =", ""},
                    // One character after "=" is skipped whatever it is.
                    EntryCase{"NoBlankAfterEquals", "description =X0048", "H"},
                    EntryCase{"ValueShiftedByOne", "description =0048", std::nullopt},
                    EntryCase{"TrailingBlank", "description = 0048 ", std::nullopt},
                    EntryCase{"SecondEqualsIsValue", "description = 003D=", std::nullopt}),
    [](const testing::TestParamInfo<EntryCase>& testCase) {
        return std::string(testCase.param.name);
    });

} // namespace
} // namespace pilotsmith
