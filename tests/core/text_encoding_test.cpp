/*
 * Checks the conversions between UTF-8, UTF-16 and Windows-1252 with literal bytes on both sides.
 * Strict validity comes first, since textFileToUtf8 depends on it to choose between keeping a file
 * and converting it. Where a conversion meets something UTF-8 cannot hold, the tests expect U+FFFD
 * (EF BF BD) in its place; the single-character decoder reports length 0 instead. The stepping
 * functions are checked on byte offsets, which differ from character counts as soon as a character
 * takes several bytes.
 */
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

// C0 AF is a two-byte spelling of '/', which fits in one byte; ED A0 80 would be the surrogate
// U+D800; F4 90 80 80 would be U+110000, one past the last code point. The split literals are
// needed because "\xFC" directly followed by "d" would be read as one longer hex escape.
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
    // Bytes 0x80 to 0x9F do not keep their number: 0x80 is U+20AC, 0x8A is U+0160 and 0x9F is
    // U+0178.
    EXPECT_EQ(windows1252ToUtf8("\x80\x8A\x9F"), "\xE2\x82\xAC\xC5\xA0\xC5\xB8");
    // From 0xA0 up the byte is the code point, so 0xE9 becomes U+00E9, written C3 A9.
    EXPECT_EQ(windows1252ToUtf8("\xA0\xE9\xFF"), "\xC2\xA0\xC3\xA9\xC3\xBF");
    // Undefined in the code page: kept as the control character of the same number.
    EXPECT_EQ(windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"),
              "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    for (const unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(windows1252Character(undefined), static_cast<char32_t>(undefined));
    }
    EXPECT_EQ(windows1252Character(0x80), U'\u20AC');
    EXPECT_EQ(windows1252Character(0xFF), U'\u00FF');
}

// The length is the number of bytes used, and 0 stands for no valid sequence at that offset.
TEST(Utf8Characters, DecodesOneSequenceOrNone) {
    const struct {
        std::string text;
        std::size_t length;
        char32_t codePoint;
    } cases[] = {
        {"a", 1, U'a'},
        {"\xC3\xBC", 2, U'\u00FC'},
        {"\xE2\x82\xAC", 3, U'\u20AC'},
        {"\xF0\x9F\x9A\x80", 4, U'\U0001F680'},
        {"\xFC", 0, 0},
        {"\xE2\x82", 0, 0},
        {"\xC0\xAF", 0, 0},
        {"\xED\xA0\x80", 0, 0},
    };
    for (const auto& sequence : cases) {
        char32_t codePoint = 0;
        EXPECT_EQ(decodeUtf8Character(sequence.text, 0, codePoint), sequence.length)
            << sequence.text;
        // In the refused rows the zero code point is only a filler, so it is not compared.
        if (sequence.length != 0) {
            EXPECT_EQ(codePoint, sequence.codePoint) << sequence.text;
        }
    }
    char32_t unused = 0;
    EXPECT_EQ(decodeUtf8Character("ab", 2, unused), 0u); // past the end
}

TEST(Utf8Characters, AppendsCodePointsAndReplacesWhatUtf8CannotHold) {
    std::string text;
    for (const char32_t codePoint : {U'a', U'\u00FC', U'\u20AC', U'\U0001F680'}) {
        appendUtf8(text, codePoint);
    }
    EXPECT_EQ(text, "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x9A\x80");
    std::string replaced;
    // A surrogate and the first number beyond U+10FFFF each turn into one U+FFFD; the call still
    // appends something.
    appendUtf8(replaced, 0xD800);
    appendUtf8(replaced, 0x110000);
    EXPECT_EQ(replaced, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf16, JoinsPairsAndReplacesLoneSurrogates) {
    using namespace std::string_literals;
    // The s suffix makes a std::string with its full length. A plain literal would stop at the
    // first zero byte, which every ASCII character has in UTF-16.
    EXPECT_EQ(utf16LeToUtf8("A\0\xDC\0"s), "A\xC3\x9C");
    // Little-endian, the units are D83D and DE80: 0x10000 + 0x3D * 0x400 + 0x280 = 0x1F680.
    EXPECT_EQ(utf16LeToUtf8("\x3D\xD8\x80\xDE"s), "\xF0\x9F\x9A\x80"); // U+1F680
    // Only the lone high surrogate is replaced; the unit after it is not swallowed and still gives
    // "A".
    EXPECT_EQ(utf16LeToUtf8("\x3D\xD8"
                            "A\0"s),
              "\xEF\xBF\xBD"
              "A");
    EXPECT_EQ(utf16LeToUtf8("\x80\xDE"s), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16LeToUtf8("A\0B"s), "A"); // odd byte dropped
    const std::uint16_t highAtEnd[] = {0x0041, 0xD83D};
    EXPECT_EQ(utf16ToUtf8(highAtEnd), "A\xEF\xBF\xBD");
    // The first high surrogate has no partner and is replaced, while the second must still be free
    // to pair with DE80.
    const std::uint16_t twoHighThenLow[] = {0xD83D, 0xD83D, 0xDE80};
    EXPECT_EQ(utf16ToUtf8(twoHighThenLow), "\xEF\xBF\xBD\xF0\x9F\x9A\x80");
}

TEST(TextFileToUtf8, KeepsUtf8AndConvertsTheRest) {
    EXPECT_EQ(textFileToUtf8("M\xC3\xBCller"), "M\xC3\xBCller");
    EXPECT_EQ(textFileToUtf8("M\xFCller"), "M\xC3\xBCller");
    // A leading byte order mark is dropped, so it cannot end up in the first line of the text.
    EXPECT_EQ(textFileToUtf8("\xEF\xBB\xBF"
                             "a"),
              "a");
    // One invalid byte makes the whole file Windows-1252, earlier UTF-8 look-alikes included.
    EXPECT_EQ(textFileToUtf8("\xC3\xBC \xFC"), "\xC3\x83\xC2\xBC \xC3\xBC");
}

// The characters start at bytes 0, 1, 3 and 4, and the text ends at 7.
TEST(Utf8Characters, StepsOverWholeCharacters) {
    const std::string text = "a\xC3\xBC"
                             "b\xE2\x82\xAC";
    EXPECT_EQ(nextCharacter(text, 0), 1u);
    EXPECT_EQ(nextCharacter(text, 1), 3u);
    EXPECT_EQ(nextCharacter(text, 4), 7u);
    // At either end a step stays where it is: 7 forward from the end, 0 backward from the start.
    EXPECT_EQ(nextCharacter(text, 7), 7u);
    EXPECT_EQ(previousCharacter(text, 3), 1u);
    EXPECT_EQ(previousCharacter(text, 7), 4u);
    EXPECT_EQ(previousCharacter(text, 0), 0u);
    EXPECT_EQ(characterCount(text), 4u);
}

} // namespace
} // namespace pilotsmith
