#include "selection/savegame_folder.h"
#include "support/cli_runner.h"
#include "support/savegame_writer.h"
#include "support/test_support.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace pilotsmith {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using test::CliRun;
using test::savegameWithDescription;
using test::shellQuoted;
using test::TempDir;
using test::writeSavegame;

// 1 December 2026, 10:00 UTC, plus `laterHours`.
fs::file_time_type decemberFirst(int laterHours) {
    const sys_seconds when = sys_days{2026y / December / 1} + 10h + hours(laterHours);
    return file_clock::from_sys(when);
}

fs::path writeSavegameAt(const fs::path& path, std::string_view descriptionHex, int hours) {
    writeSavegame(path, savegameWithDescription(descriptionHex));
    fs::last_write_time(path, decemberFirst(hours));
    return path;
}

fs::path prefixSavegames(const fs::path& prefix) {
    return savegameFolderIn(prefix / "drive_c" / "users" / "pilot" / "Documents");
}

// Runs pilotsmith-cli in a clean environment with this home folder and time zone.
CliRun runIn(const TempDir& home, const std::string& arguments, const std::string& timeZone,
             const std::string& more = {}) {
    return test::runPilotsmithCli(
        arguments, "env -i PATH=/usr/bin:/bin HOME=" + shellQuoted(home.path().string()) +
                       " TZ=" + timeZone + " " + more);
}

// Two prefixes: plain Wine (played last) and Lutris.
class TwoPrefixes : public testing::Test {
protected:
    void SetUp() override {
        writeSavegameAt(lutris / "a.fl", "004C", 0);     // L
        writeSavegameAt(lutris / "b.fl", "004D", 1);     // M
        writeSavegameAt(wine / "w.fl", "0057", 5);       // W
        writeSavegameAt(wine / "restart.fl", "0052", 9); // the autosave is not counted
    }

    TempDir home;
    const fs::path wine = prefixSavegames(home / ".wine");
    const fs::path lutris = prefixSavegames(home / "Games" / "freelancer");
};

TEST_F(TwoPrefixes, FoldersPrintsEachWithCountAndNewestSavegame) {
    const auto run = runIn(home, "folders", "UTC0");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, wine.string() + "\t1\t2026-12-01T15:00:00+00:00\n" + lutris.string() +
                           "\t2\t2026-12-01T11:00:00+00:00\n");
    EXPECT_EQ(run.err, "");

    // Local time, with the zone's offset.
    EXPECT_EQ(runIn(home, "folders", "PST8").out,
              wine.string() + "\t1\t2026-12-01T07:00:00-08:00\n" + lutris.string() +
                  "\t2\t2026-12-01T03:00:00-08:00\n");
}

TEST_F(TwoPrefixes, NewerSavegameReordersTheFolders) {
    writeSavegameAt(lutris / "c.fl", "004E", 8); // N
    const auto run = runIn(home, "folders", "UTC0");
    EXPECT_EQ(run.out, lutris.string() + "\t3\t2026-12-01T18:00:00+00:00\n" + wine.string() +
                           "\t1\t2026-12-01T15:00:00+00:00\n");
}

TEST_F(TwoPrefixes, ListWithoutAFolderListsTheFirstOne) {
    EXPECT_EQ(runIn(home, "list", "UTC0").out, "W\t" + (wine / "w.fl").string() + "\n");
}

TEST_F(TwoPrefixes, TheNamedFolderWinsAndSwitchesTheSearchOff) {
    const auto named = "PILOTSMITH_SAVEGAME_DIR=" + shellQuoted(lutris.string());
    EXPECT_EQ(runIn(home, "folders", "UTC0", named).out,
              lutris.string() + "\t2\t2026-12-01T11:00:00+00:00\n");
    EXPECT_EQ(runIn(home, "list", "UTC0", named).out,
              "L\t" + (lutris / "a.fl").string() + "\nM\t" + (lutris / "b.fl").string() + "\n");

    const auto option =
        runIn(home, "folders --savegame-dir " + shellQuoted(home.path().string()), "UTC0", named);
    EXPECT_EQ(option.exitCode, 0);
    EXPECT_EQ(option.out, "");
    EXPECT_EQ(option.err, "No savegames in " + home.path().string() + "\n");
}

TEST(FoldersCommand, NoneFoundIsNoFailure) {
    TempDir home;
    fs::create_directories(savegameFolderIn(home / "Documents"));
    const auto run = runIn(home, "folders", "UTC0");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No savegame folder found\n");
}

} // namespace
} // namespace pilotsmith
