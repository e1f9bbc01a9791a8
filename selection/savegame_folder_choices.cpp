#include "selection/savegame_folder_choices.h"

namespace pilotsmith {

std::optional<std::filesystem::path> SavegameFolderChoices::firstFolder() const {
    if (fixedFolder) {
        return fixedFolder;
    }
    if (!found.empty()) {
        return found.front().path;
    }
    return documentsSavegameFolder;
}

SavegameFolderChoices
findSavegameFolderChoices(const std::optional<std::string>& optionValue,
                          const EnvironmentLookup& environment,
                          const std::function<std::optional<std::filesystem::path>()>& documents) {
    SavegameFolderChoices choices;
    const auto places = savegameSearchPlaces(environment, documents);
    choices.home = places.home;
    choices.fixedFolder = savegameFolderOverride(optionValue, environment);
    if (choices.fixedFolder) {
        return choices;
    }
    if (places.documents) {
        choices.documentsSavegameFolder = savegameFolderIn(*places.documents);
    }
    choices.found = findSavegameFolders(places);
    return choices;
}

} // namespace pilotsmith
