#pragma once

#include "support/test_support.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace pilotsmith::test {

// What one run of pilotsmith-cli printed and how it ended.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `text` as one single-quoted shell word.
inline std::string shellQuoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

// Runs the built pilotsmith-cli with `arguments` (already quoted where needed), after
// `environmentPrefix` (for example "env -i PATH=/usr/bin:/bin HOME=..."), capturing both
// output streams.
inline CliRun runPilotsmithCli(const std::string& arguments,
                               const std::string& environmentPrefix = {}) {
    TempDir output;
    const std::string command = environmentPrefix + " " +
                                shellQuoted(PILOTSMITH_BIN_DIR "/pilotsmith-cli") + " " +
                                arguments + " >" + shellQuoted((output / "out").string()) + " 2>" +
                                shellQuoted((output / "err").string());
    const int status = std::system(command.c_str());
    CliRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(output / "out");
    run.err = readFile(output / "err");
    return run;
}

} // namespace pilotsmith::test
