// The savegame list meets files that are not savegames, or not whole ones: each is reported or
// left out, the other savegames are still listed, and no file is changed.
#include "core/case_name.h"
#include "core/path_text.h"
#include "selection/savegame_discovery.h"
#include "support/hostile_savegames.h"
#include "support/recording_dialogs.h"
#include "support/savegame_writer.h"
#include "support/test_support.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace pilotsmith::test {
namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr const char* kGood = "0047006F006F0064"; // "Good"

enum class Outcome {
    decodeFailure, // the two decode-failure messages, the file left out
    leftOut,       // left out without a message
    listed,        // listed like any savegame
};

struct HostileFile {
    std::string name;
    // Writes the file; the content is read back from disk afterwards.
    HostileFileWriter write;
    Outcome outcome;
    std::string errorNumber; // for decodeFailure
};

void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.name;
}

std::string headWithDescription(std::string_view descriptionLine) {
    return "[Player]\r\n" + std::string(descriptionLine) + "\r\ntstamp = 30923424, 2919278208\r\n";
}

std::map<std::string, std::uintmax_t> folderSizes(const fs::path& folder) {
    std::map<std::string, std::uintmax_t> sizes;
    for (const auto& entry : fs::directory_iterator(folder)) {
        sizes[entry.path().filename().string()] = entry.file_size();
    }
    return sizes;
}

class DiscoveryOfHostileFiles : public testing::TestWithParam<HostileFile> {};

TEST_P(DiscoveryOfHostileFiles, ReportsOrSkipsItListsTheOthersAndChangesNothing) {
    const HostileFile& hostile = GetParam();
    TempDir folder;
    writeSavegame(folder / "Good.fl", savegameWithDescription(kGood));
    const fs::path hostilePath = folder / "Hostile.fl";
    hostile.write(hostilePath);
    const auto sizesBefore = folderSizes(folder.path());
    const std::string goodBefore = readFile(folder / "Good.fl");
    const std::string hostileBefore = readFile(hostilePath);

    RecordingDialogs dialogs;
    std::string lastStatus;
    DiscoveryObserver observer;
    observer.onStatus = [&lastStatus](const std::string& status) { lastStatus = status; };
    const auto result = discoverSavegames(folder.path(), dialogs, observer);

    Strings listed;
    for (const auto& entry : result.savegameTable) {
        listed.push_back(entry.path.filename().string());
    }
    switch (hostile.outcome) {
    case Outcome::decodeFailure:
        EXPECT_EQ(dialogs.messages,
                  Strings({"Error Decoding File!  May not be a proper Freelancer character file.  "
                           "Error number " +
                               hostile.errorNumber,
                           "Bad file was " + pathToUtf8(hostilePath)}));
        EXPECT_EQ(listed, Strings({"Good.fl"}));
        break;
    case Outcome::leftOut:
        EXPECT_EQ(dialogs.messages, Strings{});
        EXPECT_EQ(listed, Strings({"Good.fl"}));
        break;
    case Outcome::listed:
        EXPECT_EQ(dialogs.messages, Strings{});
        EXPECT_EQ(listed, Strings({"Good.fl", "Hostile.fl"}));
        break;
    }
    EXPECT_EQ(result.descriptions().front(), "Good");
    EXPECT_EQ(lastStatus, kGoodToGoStatus);

    // Nothing was written, added or removed.
    EXPECT_EQ(folderSizes(folder.path()), sizesBefore);
    EXPECT_EQ(readFile(folder / "Good.fl"), goodBefore);
    EXPECT_TRUE(readFile(hostilePath) == hostileBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscoveryOfHostileFiles,
    testing::Values(
        HostileFile{"Empty", bytes(""), Outcome::leftOut, ""},
        HostileFile{"EncryptionMarkCutShort", bytes("FLS"), Outcome::decodeFailure, "3"},
        HostileFile{"EncryptionMarkOnly", bytes("FLS1"), Outcome::leftOut, ""},
        HostileFile{"RandomBytes", bytesMadeBy([] { return randomBytes(64 * 1024, 8); }),
                    Outcome::decodeFailure, "3"},
        HostileFile{"RandomBytesAfterTheMark",
                    bytesMadeBy([] { return "FLS1" + randomBytes(64 * 1024, 9); }),
                    Outcome::decodeFailure, "3"},
        HostileFile{"HundredMegabytes",
                    [](const fs::path& path) {
                        writeLargeSavegame(path, headWithDescription("description = 0041"),
                                           100u * 1024u * 1024u);
                    },
                    Outcome::decodeFailure, "5"},
        HostileFile{"OneLineOfTenMegabytes",
                    bytesMadeBy([] { return singleLongLine(10u * 1024u * 1024u); }),
                    Outcome::leftOut, ""},
        HostileFile{"TenMegabyteLineBeforeTheDescription", bytesMadeBy([] {
                        return singleLongLine(10u * 1024u * 1024u) + "\r\n" +
                               headWithDescription("description = 0041");
                    }),
                    Outcome::listed, ""},
        HostileFile{"NulInTheDescription",
                    bytes(headWithDescription(std::string("description = 00\0"
                                                          "41",
                                                          19))),
                    Outcome::decodeFailure, "3"},
        // The list reads only the head; the editor refuses the file when it is opened.
        HostileFile{"NulFarAfterTheHead", bytesMadeBy([] {
                        return headWithDescription("description = 0041") +
                               std::string(1024 * 1024, '\n') + std::string("rank\0 = 1", 9);
                    }),
                    Outcome::listed, ""},
        HostileFile{"InvalidHexDescription", bytes(headWithDescription("description = 00zz0041")),
                    Outcome::leftOut, ""},
        HostileFile{"NoExpectedKeys", bytes("[Player]\r\nrank = 1\r\nnum_kills = 0\r\n"),
                    Outcome::leftOut, ""},
        HostileFile{"OnlyLineBreaks", bytesMadeBy([] { return std::string(100000, '\n'); }),
                    Outcome::leftOut, ""}),
    CaseName());

// File names are bytes on this system; one that is not UTF-8 still names its savegame.
TEST(DiscoveryOfHostileFiles, NonUtf8FileNameIsListedWithItsOwnPath) {
#if defined(_WIN32)
    GTEST_SKIP() << "POSIX only: file names are UTF-16 on Windows, never raw bytes (names "
                    "outside ASCII are tested there by NonAsciiSavegameFolder)";
#endif
    TempDir folder;
    const fs::path name = fs::path(std::string("Caf\xE9 \xFF.fl"));
    writeSavegame(folder / name.string(), savegameWithDescription(kGood));

    RecordingDialogs dialogs;
    const auto result = discoverSavegames(folder.path(), dialogs);

    ASSERT_EQ(result.savegameTable.size(), 1u);
    EXPECT_EQ(result.savegameTable[0].description, "Good");
    EXPECT_EQ(result.savegameTable[0].path, folder.path() / name);
    EXPECT_TRUE(fs::exists(result.savegameTable[0].path));
    EXPECT_EQ(dialogs.messages, Strings{});
}

} // namespace
} // namespace pilotsmith::test
