#include "selection/main_window_model.h"

#include "core/path_text.h"
#include "core/project_info.h"
#include "selection/savegame_discovery.h"

namespace pilotsmith {

std::string versionTag(std::string_view caption) {
    const auto title = caption.find(kProductTitle);
    if (title == std::string_view::npos) {
        return {};
    }
    const auto tagStart = title + kProductTitle.size();
    const auto separator = caption.find(" --", tagStart);
    if (separator == std::string_view::npos) {
        return {};
    }
    return std::string(caption.substr(tagStart, separator - tagStart));
}

MainWindowModel::MainWindowModel(Dialogs& dialogs) : dialogs_(dialogs) {
    lstSavegameList_.sorted = true;
    cmdEditFile_.enabled = false;
    lblStatus_.text = std::string(kLoadingStatus);
    ProgressBar_.minimum = 0;
}

void MainWindowModel::Form_Load(const std::optional<std::filesystem::path>& savegameFolder,
                                const std::function<void()>& repaint) {
    const auto redraw = [&repaint] {
        if (repaint) {
            repaint();
        }
    };
    DiscoveryObserver observer;
    observer.onProgressRange = [this, &redraw](int minimum, int maximum) {
        ProgressBar_.minimum = minimum;
        ProgressBar_.maximum = maximum;
        redraw();
    };
    observer.onProgressValue = [this, &redraw](int value) {
        ProgressBar_.value = value;
        redraw();
    };
    observer.onStatus = [this, &redraw](const std::string& status) {
        lblStatus_.text = status;
        redraw();
    };
    observer.onAccepted = [this](const SavegameEntry& entry) {
        lstSavegameList_.add(entry.description);
    };
    savegameTable_ = discoverSavegames(savegameFolder, dialogs_, observer).savegameTable;
}

void MainWindowModel::lstSavegameList_Click(int row) {
    if (row < 0 || row >= lstSavegameList_.count()) {
        return;
    }
    lstSavegameList_.selected = row;
    cmdEditFile_.enabled = true;
    txtSaveFilePath_.text =
        pathToUtf8(pathForDescription(savegameTable_, lstSavegameList_.selectedText()));
}

void MainWindowModel::lblWebAddress_Click() {
    dialogs_.openUrl(kMakerWebAddress);
}

void MainWindowModel::imgCommunitySite_Click() {
    dialogs_.openUrl(kCommunityWebAddress);
}

std::filesystem::path MainWindowModel::selectedSavegamePath() const {
    return pathFromUtf8(txtSaveFilePath_.text);
}

} // namespace pilotsmith
