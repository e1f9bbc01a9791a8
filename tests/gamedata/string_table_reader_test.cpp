#include "support/test_support.h"
#include "gamedata/name_sources.h"
#include "gamedata/string_table_reader.h"

#include <gtest/gtest.h>

namespace pilotsmith::gamedata {
namespace {

std::filesystem::path exeDir() {
    return test::fixturesDir() / "gamedata" / "game" / "EXE";
}

std::map<std::uint16_t, std::string> stringsOf(const std::string& dll) {
    const auto bytes = test::readFile(exeDir() / dll);
    auto strings = readStringTables(bytes, dll);
    EXPECT_TRUE(strings.ok()) << (strings.ok() ? "" : strings.error().message);
    return strings.ok() ? *strings : std::map<std::uint16_t, std::string>{};
}

// resources.dll is a 32-bit (PE32) file, equipment.dll a 64-bit (PE32+) one.
TEST(StringTables, ReadsEveryStringOfA32BitDllByLocalId) {
    const auto strings = stringsOf("resources.dll");
    const std::map<std::uint16_t, std::string> expected = {
        {0, "Object Unknown"}, {1, "Alpha"},          {2, "Beta"},
        {3, "Alpha"},          {16, "Alpha Station"}, {17, "Alpha Outpost"},
        {18, "Demo Station"},  {32, "Navy"},          {33, "Traders\r\nGuild"},
    };
    EXPECT_EQ(strings, expected);
}

TEST(StringTables, ReadsA64BitDllAndDecodesUtf16) {
    const auto strings = stringsOf("equipment.dll");
    EXPECT_EQ(strings.size(), 23u);
    EXPECT_EQ(strings.at(1), "Widget Engine");
    EXPECT_EQ(strings.at(5), "\xC3\x9Cn\xC3\xAF\x63\xC3\xB6\x64\xC3\xA9 Shield \xF0\x9F\x9A\x80");
    EXPECT_EQ(strings.at(23), "Laser Bolt");
    EXPECT_FALSE(strings.contains(0));
    EXPECT_FALSE(strings.contains(24));
}

TEST(StringTables, DllIndexNumbersTheGlobalIds) {
    const auto names = readResourceDllNames(
        {exeDir() / "resources.dll", exeDir() / "equipment.dll"}, [](std::string_view) {});
    ASSERT_TRUE(names.ok()) << names.error().message;
    EXPECT_EQ(names->find(16), "Alpha Station");
    EXPECT_EQ(names->find(65536 + 1), "Widget Engine");
    EXPECT_EQ(names->find(65536 + 16), "Countermeasure Flare");
    EXPECT_EQ(names->find(65536 + 40), "");
}

TEST(StringTables, FilesWithoutStringTablesOrNotPeAtAll) {
    EXPECT_FALSE(readStringTables("", "empty.dll").ok());
    EXPECT_FALSE(readStringTables("MZ", "tiny.dll").ok());
    const auto notPe = readStringTables(std::string(200, 'x'), "text.dll");
    ASSERT_FALSE(notPe.ok());
    EXPECT_NE(notPe.error().message.find("text.dll"), std::string::npos);
}

// Every prefix of a real DLL and every single corrupted byte of its headers and resource
// directory must give strings or an error, never a read outside the bytes.
TEST(StringTables, CutOrCorruptedDllsNeverReadOutsideTheFile) {
    for (const char* dll : {"resources.dll", "equipment.dll"}) {
        const auto bytes = test::readFile(exeDir() / dll);
        for (std::size_t length = 0; length < bytes.size(); length += 7) {
            const std::string prefix = bytes.substr(0, length);
            const auto strings = readStringTables(prefix, dll);
            if (!strings.ok()) {
                EXPECT_NE(strings.error().message.find(dll), std::string::npos);
            }
        }
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            for (unsigned char value : {0x00, 0x7F, 0xFF}) {
                std::string corrupted = bytes;
                corrupted[at] = static_cast<char>(value);
                const auto strings = readStringTables(corrupted, dll);
                if (!strings.ok()) {
                    EXPECT_NE(strings.error().message.find(dll), std::string::npos);
                }
            }
        }
    }
}

TEST(StringTables, MissingDllIsAnErrorNamingIt) {
    const auto names = readResourceDllNames({exeDir() / "resources.dll", exeDir() / "missing.dll"},
                                            [](std::string_view) {});
    ASSERT_FALSE(names.ok());
    EXPECT_NE(names.error().message.find("missing.dll"), std::string::npos);
}

} // namespace
} // namespace pilotsmith::gamedata
