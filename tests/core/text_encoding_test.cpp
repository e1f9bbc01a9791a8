#include "core/case_name.h"
#include "core/text_encoding.h"

#include <gtest/gtest.h>

namespace pilotsmith {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

class Utf8Validity : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, IsStrict) {
    EXPECT_EQ(isValidUtf8(GetParam().bytes), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Validity,
    testing::Values(
        Utf8Case{"Ascii", "plain text\r\n", true}, Utf8Case{"Empty", "", true},
        Utf8Case{"TwoByte", "M\xC3\xBCller", true}, Utf8Case{"ThreeByte", "\xE2\x82\xAC", true},
        Utf8Case{"FourByte", "\xF0\x9F\x9A\x80", true}, Utf8Case{"Latin1Byte", "M\xFCller", false},
        Utf8Case{"TruncatedAtEnd", "\xE2\x82", false}, Utf8Case{"LoneContinuation", "\x80", false},
        Utf8Case{"Overlong", "\xC0\xAF", false}, Utf8Case{"Surrogate", "\xED\xA0\x80", false},
        Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", false},
        // Runs of eight ASCII bytes are passed at once.
        Utf8Case{"Latin1AfterALongAsciiRun", "abcdefghijklmnop\xFC", false},
        Utf8Case{"Latin1InsideAnAsciiRun",
                 "abc\xFC"
                 "defghijklmnop",
                 false},
        Utf8Case{"MultiByteBetweenAsciiRuns",
                 "abcdefgh\xC3\xBCijklmnopq\xE2\x82\xAC"
                 "rstuvwxyz",
                 true}),
    test::CaseName());

TEST(Windows1252, ConvertsTheWholeUpperHalf) {
    EXPECT_EQ(windows1252ToUtf8("abc"), "abc");
    EXPECT_EQ(windows1252ToUtf8("\x80\x8A\x9F"), "\xE2\x82\xAC\xC5\xA0\xC5\xB8");
    EXPECT_EQ(windows1252ToUtf8("\xA0\xE9\xFF"), "\xC2\xA0\xC3\xA9\xC3\xBF");
    // Undefined in the code page: kept as the control character of the same number.
    EXPECT_EQ(windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"),
              "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}

TEST(TextFileToUtf8, KeepsUtf8AndConvertsTheRest) {
    EXPECT_EQ(textFileToUtf8("M\xC3\xBCller"), "M\xC3\xBCller");
    EXPECT_EQ(textFileToUtf8("M\xFCller"), "M\xC3\xBCller");
    EXPECT_EQ(textFileToUtf8("\xEF\xBB\xBF"
                             "a"),
              "a");
    // One invalid byte makes the whole file Windows-1252, earlier UTF-8 look-alikes included.
    EXPECT_EQ(textFileToUtf8("\xC3\xBC \xFC"), "\xC3\x83\xC2\xBC \xC3\xBC");
}

TEST(Utf8Characters, StepsOverWholeCharacters) {
    const std::string text = "a\xC3\xBC"
                             "b\xE2\x82\xAC";
    EXPECT_EQ(nextCharacter(text, 0), 1u);
    EXPECT_EQ(nextCharacter(text, 1), 3u);
    EXPECT_EQ(nextCharacter(text, 4), 7u);
    EXPECT_EQ(nextCharacter(text, 7), 7u);
    EXPECT_EQ(previousCharacter(text, 3), 1u);
    EXPECT_EQ(previousCharacter(text, 7), 4u);
    EXPECT_EQ(previousCharacter(text, 0), 0u);
    EXPECT_EQ(characterCount(text), 4u);
}

} // namespace
} // namespace pilotsmith
