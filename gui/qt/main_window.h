#pragma once

#include "editor/character_editor.h"
#include "gui/qt/control_binder.h"
#include "selection/main_window_model.h"

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>

namespace pilotsmith {

class EditPlayerWindow;
class VersionInformationWindow;

// The main window (`frmMain`): the savegames found, the status of the discovery, and the way
// into the editor and the version-information window. The discovery runs once, right after
// the window first shows.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // `savegameFolder`: where to look for savegames (none: no Documents folder was found).
    // `editorEnvironment`: handed to every editor window this window opens.
    MainWindow(Dialogs& dialogs, std::optional<std::filesystem::path> savegameFolder,
               EditorEnvironment editorEnvironment, QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainWindowModel& model() const { return model_; }
    // The editor window while one is open.
    EditPlayerWindow* editorWindow() const;
    VersionInformationWindow* versionInformationWindow() const;

signals:
    // The discovery has run and the list is ready.
    void discoveryFinished();
    // The window was closed, which ends the program.
    void programEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void runDiscovery();
    void cmdEditFile_Click();
    void cmdVersionInformation_Click();
    void editorClosed();

    Dialogs& dialogs_;
    std::optional<std::filesystem::path> savegameFolder_;
    EditorEnvironment editorEnvironment_;
    MainWindowModel model_;
    ControlBinder binder_;
    QPointer<EditPlayerWindow> editor_;
    QPointer<VersionInformationWindow> versionWindow_;
    bool discoveryStarted_ = false;
    bool closing_ = false;
};

} // namespace pilotsmith
