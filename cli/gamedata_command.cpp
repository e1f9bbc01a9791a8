#include "cli/commands.h"
#include "gamedata/gamedata_generator.h"

#include <iostream>
#include <optional>
#include <string>

namespace pilotsmith::cli {

namespace {

struct GamedataArguments {
    std::string gameDir;
    std::string dataDir;
    std::string names;
    std::string outDir;
    std::string starterShip = std::string(gamedata::kDefaultStarterShip);
    bool force = false;
};

// A folder that holds anything already is only written into when asked for: its files
// might be another mod's tables, or not tables at all.
bool holdsEntries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    return !error && entries != std::filesystem::directory_iterator();
}

Result<gamedata::GeneratorOptions> optionsFrom(const GamedataArguments& arguments) {
    gamedata::GeneratorOptions options;
    if (!arguments.gameDir.empty()) {
        auto fromGame = gamedata::optionsForGameDir(arguments.gameDir);
        if (!fromGame) {
            return fromGame.error();
        }
        options = std::move(*fromGame);
    } else {
        options.dataDir = arguments.dataDir;
        if (arguments.names.empty()) {
            return Error{2, "--data-dir needs --names FILE (a names export), or use --game-dir"};
        }
    }
    if (!arguments.names.empty()) {
        options.namesExport = std::filesystem::path(arguments.names);
    }
    options.starterShip = arguments.starterShip;
    return options;
}

int runGamedata(const GamedataArguments& arguments) {
    if (!arguments.force && holdsEntries(arguments.outDir)) {
        std::cerr << "gamedata: " << arguments.outDir
                  << " already holds files; nothing was written (use --force to write the "
                     "GAMEDATA files into it anyway)\n";
        return 1;
    }
    auto options = optionsFrom(arguments);
    if (!options) {
        std::cerr << "gamedata: " << options.error().message << '\n';
        return 2;
    }
    const gamedata::ProgressReporter progress = [](std::string_view line) {
        std::cout << line << std::endl;
    };
    auto data = gamedata::generateGameData(*options, progress);
    if (!data) {
        std::cerr << "gamedata: " << data.error().message << '\n';
        return 1;
    }
    if (auto status = gamedata::writeGameData(*data, arguments.outDir, progress); !status) {
        std::cerr << "gamedata: " << status.error().message << '\n';
        return 1;
    }
    for (const auto& note : data->notes) {
        std::cout << "Note: " << note << '\n';
    }
    std::cout << "Written to " << arguments.outDir << ":\n";
    for (const auto& line : gamedata::summarize(*data)) {
        std::cout << "  " << line << '\n';
    }
    return 0;
}

} // namespace

void addGamedataCommand(CLI::App& app, int& exitStatus) {
    auto arguments = std::make_shared<GamedataArguments>();
    auto* command = app.add_subcommand(
        "gamedata", "Generate the GAMEDATA reference files from a game's INI files and names");
    auto* gameDir =
        command->add_option("--game-dir", arguments->gameDir, "Game folder holding DATA and EXE");
    auto* dataDir =
        command->add_option("--data-dir", arguments->dataDir, "A DATA folder (needs --names)");
    gameDir->excludes(dataDir);
    command->add_option("--names", arguments->names,
                        "Names export (blocks of id, NAME/INFOCARD, text) instead of the DLLs");
    command->add_option("--out", arguments->outDir, "Folder to write the GAMEDATA files into")
        ->required();
    command->add_flag("--force", arguments->force,
                      "Write into a folder that already holds files (its GAMEDATA files are "
                      "replaced, other files are left alone)");
    command->add_option("--starter-ship", arguments->starterShip,
                        "Ship whose engine and power plant come first (default ge_fighter)");
    command->callback([arguments, &exitStatus, gameDir, dataDir] {
        if (gameDir->count() == 0 && dataDir->count() == 0) {
            std::cerr << "gamedata: give --game-dir DIR or --data-dir DIR --names FILE\n";
            exitStatus = 2;
            return;
        }
        exitStatus = runGamedata(*arguments);
    });
}

} // namespace pilotsmith::cli
