#pragma once

#include "forms/dialogs.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace pilotsmith::cli {

// Dialogs for the command line: messages go to a stream (stderr), one line each;
// confirmations are answered OK when `assumeYes`, else Cancel; no file dialog, no browser.
class ConsoleDialogs : public Dialogs {
public:
    ConsoleDialogs(std::ostream& messages, bool assumeYes);

    void showMessage(const std::string& text, const std::string& title = {}) override;
    bool confirm(const std::string& text, const std::string& title) override;
    // Shows a question with the answer Cancel, whatever `assumeYes` says.
    bool decline(const std::string& text, const std::string& title);
    std::optional<std::string> askSaveFileName(const std::string& title,
                                               const std::string& filter) override;
    std::optional<std::string> askFolder(const std::string& title,
                                         const std::string& startFolder) override;
    void openUrl(const std::string& url) override;

    const std::vector<std::string>& shown() const { return shown_; }

private:
    std::ostream& messages_;
    bool assumeYes_;
    std::vector<std::string> shown_;
};

} // namespace pilotsmith::cli
