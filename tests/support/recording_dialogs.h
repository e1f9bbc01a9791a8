#pragma once

#include "forms/dialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace pilotsmith::test {

// Records every message and web address; confirmations are answered with `answer`.
class RecordingDialogs : public Dialogs {
public:
    void showMessage(const std::string& text, const std::string& /*title*/ = {}) override {
        messages.push_back(text);
    }
    bool confirm(const std::string& text, const std::string& /*title*/) override {
        messages.push_back(text);
        return answer;
    }
    std::optional<std::string> askSaveFileName(const std::string& /*title*/,
                                               const std::string& /*filter*/) override {
        return std::nullopt;
    }
    void openUrl(const std::string& url) override { urls.push_back(url); }

    bool answer = true;
    std::vector<std::string> messages;
    std::vector<std::string> urls;
};

} // namespace pilotsmith::test
