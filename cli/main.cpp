#include "cli/commands.h"
#include "core/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    pilotsmith::prepareStandardStreams();
    pilotsmith::Utf8Arguments utf8Arguments(argc, argv);
    argc = utf8Arguments.argc();
    argv = utf8Arguments.argv();
    std::ios::sync_with_stdio(false); // printing a large file view through stdio is slow
    CLI::App app{"Pilotsmith: a savegame editor for Freelancer, from the command line"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "pilotsmith-cli 0.1.0");

    int exitStatus = 0;
    pilotsmith::cli::addCodecCommands(app, exitStatus);
    pilotsmith::cli::addListCommand(app, exitStatus);
    pilotsmith::cli::addShowCommand(app, exitStatus);
    pilotsmith::cli::addEditCommand(app, exitStatus);
    pilotsmith::cli::addGamedataCommand(app, exitStatus);
    pilotsmith::cli::addCheckCommand(app, exitStatus);

    CLI11_PARSE(app, argc, argv);
    return exitStatus;
}
