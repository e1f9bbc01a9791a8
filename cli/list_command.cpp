#include "cli/commands.h"
#include "cli/console_dialogs.h"
#include "forms/list_box_order.h"
#include "selection/savegame_discovery.h"
#include "selection/savegame_folder_choices.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace pilotsmith::cli {

namespace {

struct ListOptions {
    std::optional<std::string> savegameDir;
};

int runList(const ListOptions& options) {
    ConsoleDialogs dialogs(std::cerr, false);
    const auto folder = findSavegameFolderChoices(options.savegameDir).firstFolder();
    auto savegameTable = discoverSavegames(folder, dialogs).savegameTable;

    // The order of the main window's sorted list.
    std::stable_sort(savegameTable.begin(), savegameTable.end(),
                     [](const SavegameEntry& left, const SavegameEntry& right) {
                         return listBoxLess(left.description, right.description);
                     });
    for (const auto& entry : savegameTable) {
        std::cout << entry.description << '\t' << pathText(entry.path) << '\n';
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

} // namespace

void addListCommand(CLI::App& app, int& exitStatus) {
    auto* command =
        app.add_subcommand("list", "List the savegames by description, as the main window does: "
                                   "DESCRIPTION<TAB>PATH, messages on stderr");
    auto options = std::make_shared<ListOptions>();
    command->add_option("--savegame-dir", options->savegameDir,
                        "Savegame folder (default: $PILOTSMITH_SAVEGAME_DIR, else the first "
                        "folder `folders` prints, else the game's folder in Documents)");
    command->callback([options, &exitStatus] { exitStatus = runList(*options); });
}

} // namespace pilotsmith::cli
