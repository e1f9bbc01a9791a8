// pilotsmith-cli on savegame folders named outside ASCII, as a Windows user folder often is
// (C:\Users\Jürgen\...): the demo savegames are listed, shown and edited there, and the backup
// keeps the savegame's name.
#include "core/path_text.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pilotsmith::test {
namespace {

namespace fs = std::filesystem;

std::string argument(const fs::path& path) {
    return shellQuoted(pathToUtf8(path));
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class NonAsciiSavegameFolder : public testing::TestWithParam<const char*> {
protected:
    TempDir temp;
    fs::path folder = temp.path() / pathFromUtf8(GetParam());

    void SetUp() override {
        fs::create_directories(folder);
        for (const char* name :
             {"CaliforniaPatrol.fl", "NewYorkStarter.fl", "RheinlandTrader.fl"}) {
            fs::copy_file(fs::path(PILOTSMITH_SOURCE_DIR) / "examples" / name, folder / name);
        }
    }
};

TEST_P(NonAsciiSavegameFolder, ListShowAndEditWithABackup) {
    const CliRun list = runPilotsmithCli("list --savegame-dir " + argument(folder));
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, "California Patrol\t" + pathToUtf8(folder / "CaliforniaPatrol.fl") + "\n" +
                            "H\xC3\xA4ndler J\xC3\xBCrgen\t" +
                            pathToUtf8(folder / "RheinlandTrader.fl") + "\n" +
                            "New York Starter\t" + pathToUtf8(folder / "NewYorkStarter.fl") + "\n");
    EXPECT_EQ(list.err, "");

    // The data files are found beside the executable, as a user starting it would have them.
    const fs::path savegame = folder / "NewYorkStarter.fl";
    const std::string oldBytes = readFile(savegame);
    const CliRun shown = runPilotsmithCli("show " + argument(savegame) + " --json");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(nlohmann::json::parse(shown.out)["money"], 2000);

    const CliRun edited = runPilotsmithCli("edit " + argument(savegame) + " --money 1234 --yes");
    ASSERT_EQ(edited.exitCode, 0) << edited.err;
    const CliRun reread = runPilotsmithCli("show " + argument(savegame) + " --json");
    ASSERT_EQ(reread.exitCode, 0) << reread.err;
    EXPECT_EQ(nlohmann::json::parse(reread.out)["money"], 1234);

    const auto backups = filesIn(folder / "Backups");
    ASSERT_EQ(backups.size(), 1u);
    const std::string backupName = pathToUtf8(backups[0].filename());
    EXPECT_TRUE(backupName.starts_with("NewYorkStarter.fl.")) << backupName;
    EXPECT_TRUE(backupName.ends_with(".bak")) << backupName;
    EXPECT_EQ(readFile(backups[0]), oldBytes);
}

// A savegame whose own name is outside ASCII: the backup and the temporary file are named
// after it, character for character.
TEST_P(NonAsciiSavegameFolder, BackupKeepsANonAsciiSavegameName) {
    const fs::path savegame = folder / pathFromUtf8("H\xC3\xA4ndler \xD0\x9F\xD0\xB8.fl");
    fs::rename(folder / "RheinlandTrader.fl", savegame);
    const std::string oldBytes = readFile(savegame);

    const CliRun edited = runPilotsmithCli("edit " + argument(savegame) + " --money 77 --yes");
    ASSERT_EQ(edited.exitCode, 0) << edited.err;

    const auto backups = filesIn(folder / "Backups");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(
        pathToUtf8(backups[0].filename()).starts_with("H\xC3\xA4ndler \xD0\x9F\xD0\xB8.fl."))
        << pathToUtf8(backups[0].filename());
    EXPECT_EQ(readFile(backups[0]), oldBytes);
    // Nothing but the savegames, the save's lock file (named after the savegame too) and the
    // backup folder is left behind.
    std::vector<std::string> names;
    for (const auto& path : filesIn(folder)) {
        names.push_back(pathToUtf8(path.filename()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         ".H\xC3\xA4ndler \xD0\x9F\xD0\xB8.fl.pilotsmith-lock", "Backups",
                         "CaliforniaPatrol.fl", "H\xC3\xA4ndler \xD0\x9F\xD0\xB8.fl",
                         "NewYorkStarter.fl"}));
}

INSTANTIATE_TEST_SUITE_P(Folders, NonAsciiSavegameFolder,
                         testing::Values("J\xC3\xBCrgen",                            // Jürgen
                                         "\xD0\x9F\xD0\xB8\xD0\xBB\xD0\xBE\xD1\x82", // Пилот
                                         "\xE2\x82\xAC"
                                         "uro"), // €uro
                         [](const testing::TestParamInfo<const char*>& folder) {
                             return std::string(folder.index == 0   ? "Latin"
                                                : folder.index == 1 ? "Cyrillic"
                                                                    : "EuroSign");
                         });

} // namespace
} // namespace pilotsmith::test
