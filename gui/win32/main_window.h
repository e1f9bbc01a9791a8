#pragma once

#include "editor/character_editor.h"
#include "gui/win32/form_window.h"
#include "selection/main_window_model.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace pilotsmith {

class EditorWindow;
class VersionWindow;

// The main window (`frmMain`): the savegames found, the status of the discovery, and the way
// into the editor and the version-information window. The discovery runs once, as soon as the
// window has painted after `show`.
class MainWindow final : public FormWindow {
public:
    // `savegameFolder`: where to look for savegames (none: no Documents folder was found).
    // `editorEnvironment`: handed to every editor window this window opens.
    // `programEnded`: called once the window closed, which ends the program.
    MainWindow(Dialogs& dialogs, std::optional<std::filesystem::path> savegameFolder,
               EditorEnvironment editorEnvironment, std::function<void()> programEnded);
    ~MainWindow() override;

    void show(int showCommand = SW_SHOWNORMAL);
    // The discovery has run and the list is ready.
    bool discoveryFinished() const { return discoveryFinished_; }
    const MainWindowModel& model() const { return model_; }
    // The editor window while one is open, and the version-information window while shown.
    EditorWindow* editorWindow() const { return editor_.get(); }
    VersionWindow* versionWindow() const { return versionWindow_.get(); }

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onCommand(int id, UINT code, HWND control) override;
    LRESULT onNotify(const NMHDR& header) override;
    void onClose() override;

    void buildLayout();
    void runDiscovery();
    // Enter or a double click on a savegame opens it, as the Edit button does.
    void openSelectedSavegame();
    void cmdEditFile_Click();
    void cmdVersionInformation_Click();
    void drawCommunitySite(const DRAWITEMSTRUCT& item) const;
    void comeBack();

    Dialogs& dialogs_;
    std::optional<std::filesystem::path> savegameFolder_;
    EditorEnvironment editorEnvironment_;
    std::function<void()> programEnded_;
    MainWindowModel model_;
    std::unique_ptr<EditorWindow> editor_;
    std::unique_ptr<VersionWindow> versionWindow_;
    HBITMAP communitySite_ = nullptr;
    bool discoveryStarted_ = false;
    bool discoveryFinished_ = false;
    bool closing_ = false;
};

} // namespace pilotsmith
