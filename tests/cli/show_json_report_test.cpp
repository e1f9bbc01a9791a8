// The report of `show --json`, byte for byte, on a savegame whose texts need every kind of care:
// quotes, backslashes, control characters, Windows-1252 bytes and broken UTF-8 in its lines and
// data files, unknown items and factions, a count that is not a number. The expected file is the
// report as it was written before the report was streamed; it changes only when the report's
// content is meant to change.
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace pilotsmith::test {
namespace {

TEST(ShowJsonReport, IsByteIdenticalToTheExpectedReport) {
    const auto fixture = fixturesDir() / "cli" / "show_json";
    const CliRun run =
        runPilotsmithCli("show " + shellQuoted((fixture / "Tricky.fl").string()) +
                         " --json --data-dir " + shellQuoted((fixture / "data").string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string expected = readFile(fixture / "Tricky.json");
    EXPECT_TRUE(run.out == expected) << run.out;
    // And it is JSON that parses, broken text and all.
    EXPECT_TRUE(nlohmann::json::parse(run.out).is_object());
}

} // namespace
} // namespace pilotsmith::test
