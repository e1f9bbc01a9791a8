#pragma once

#include "cli/forwarding_dialogs.h"
#include "editor/character_editor.h"
#include "forms/dialogs.h"
#include "forms/window_host.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pilotsmith::cli {

// The command line has no windows: closing the editor or the program is only noted.
class HeadlessWindowHost : public WindowHost {
public:
    bool editorClosed = false;
    bool programClosed = false;
    void closeEditor() override { editorClosed = true; }
    void closeProgram() override { programClosed = true; }
};

// The character editor without a window, loaded as the main window opens a savegame. Messages
// of a load that succeeds go on to `dialogs`; a load that stops is reported in one line.
class HeadlessSession {
public:
    // `command` names the command in messages ("show"); `dataDirOption` is the --data-dir
    // option's text, if given.
    HeadlessSession(std::string_view command, Dialogs& dialogs,
                    const std::optional<std::string>& dataDirOption);

    // Loads the savegame; on failure prints "pilotsmith-cli COMMAND: FILE was not loaded:
    // REASON" to stderr and returns false.
    bool load(const std::filesystem::path& savegame);

    CharacterEditor& editor() { return editor_; }
    const HeadlessWindowHost& host() const { return host_; }

private:
    // Holds the load's messages back until it is known whether the load succeeded.
    class LoadMessages : public ForwardingDialogs {
    public:
        using ForwardingDialogs::ForwardingDialogs;
        void showMessage(const std::string& text, const std::string& title = {}) override;

        // Passes the held messages on, and every later one directly.
        void release();
        // The held messages, forgotten.
        std::vector<std::string> takeHeld();

    private:
        bool holding_ = true;
        std::vector<std::pair<std::string, std::string>> held_;
    };

    std::string command_;
    LoadMessages messages_;
    HeadlessWindowHost host_;
    CharacterEditor editor_;
};

// The description the main window would show for a savegame, or the file's name without its
// extension when it has none.
std::string savegameDescription(const std::filesystem::path& savegame);

} // namespace pilotsmith::cli
