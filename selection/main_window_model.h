#pragma once

#include "forms/controls.h"
#include "forms/dialogs.h"
#include "selection/savegame_table.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pilotsmith {

// The caption holds the version; the version-information window takes its tag from here.
inline constexpr std::string_view kMainWindowCaption = "Orbendal Pilotsmith mk.V -- Talverin";
inline constexpr std::string_view kProductTitle = "Orbendal Pilotsmith";

// The part of a caption between the product title and the " --" separator (" mk.V",
// leading space included). Empty when the caption lacks either part.
std::string versionTag(std::string_view caption);

// Fixed texts of the main window.
inline constexpr std::string_view kSavegamesFrameCaption = "Savegames Found to Edit"; // Frame2
inline constexpr std::string_view kStatusFrameCaption = "Program Status ";            // Frame1
inline constexpr std::string_view kEditFileCaption = "Edit File";
inline constexpr std::string_view kVersionInformationCaption = "Version Information";
inline constexpr std::string_view kDistributedByCaption = "Distributed By:"; // Label17
inline constexpr std::string_view kStatusToolTip = "What the program is presently doing";
inline constexpr std::string_view kCommunitySiteToolTip =
    "For hot steamy Freelancer stuff, click here!";
inline constexpr std::string_view kCodecCreditText = // Label4
    "Savegame encoding and decoding built in";

// The main window (`frmMain`) without a toolkit: its controls as values and its handlers.
// The Qt window draws the controls and forwards events; it makes itself visible and pauses
// before calling Form_Load.
class MainWindowModel {
public:
    explicit MainWindowModel(Dialogs& dialogs);

    // Runs the discovery of `savegameFolder` (none: no Documents folder was found), filling
    // the list, status and progress bar. `repaint` is called after every change of
    // `lblStatus` or `ProgressBar`, so the window can redraw while the discovery runs.
    void Form_Load(const std::optional<std::filesystem::path>& savegameFolder,
                   const std::function<void()>& repaint = {});

    // Selects a row: enables Edit and shows the path of the savegame listed under that text.
    void lstSavegameList_Click(int row);

    // The web links of the window.
    void lblWebAddress_Click();
    void imgCommunitySite_Click();

    const ListControl& lstSavegameList() const { return lstSavegameList_; }
    const TextControl& txtSaveFilePath() const { return txtSaveFilePath_; }
    const ButtonControl& cmdEditFile() const { return cmdEditFile_; }
    const TextControl& lblStatus() const { return lblStatus_; }
    const RangeControl& ProgressBar() const { return ProgressBar_; }
    const SavegameTable& savegameTable() const { return savegameTable_; }
    // The savegame the editor opens: the path shown in `txtSaveFilePath`.
    std::filesystem::path selectedSavegamePath() const;

private:
    Dialogs& dialogs_;
    SavegameTable savegameTable_;
    ListControl lstSavegameList_;
    TextControl txtSaveFilePath_;
    ButtonControl cmdEditFile_;
    TextControl lblStatus_;
    RangeControl ProgressBar_;
};

} // namespace pilotsmith
