#include "cli/headless_session.h"

#include "core/data_dir.h"
#include "core/line_store.h"
#include "core/path_text.h"
#include "core/savegame_codec.h"
#include "forms/decode_failure.h"
#include "selection/description_codec.h"

#include <iostream>
#include <utility>

namespace pilotsmith::cli {

namespace {

EditorEnvironment environmentFor(const std::optional<std::string>& dataDirOption) {
    EditorEnvironment environment;
    environment.dataDir =
        findDataDir(dataDirOption ? std::optional(pathFromUtf8(*dataDirOption)) : std::nullopt,
                    currentExecutablePath());
    return environment;
}

} // namespace

void HeadlessSession::LoadMessages::showMessage(const std::string& text, const std::string& title) {
    if (holding_) {
        held_.emplace_back(text, title);
    } else {
        target().showMessage(text, title);
    }
}

void HeadlessSession::LoadMessages::release() {
    holding_ = false;
    for (const auto& [text, title] : std::exchange(held_, {})) {
        target().showMessage(text, title);
    }
}

std::vector<std::string> HeadlessSession::LoadMessages::takeHeld() {
    std::vector<std::string> texts;
    for (auto& message : std::exchange(held_, {})) {
        texts.push_back(std::move(message.first));
    }
    return texts;
}

HeadlessSession::HeadlessSession(std::string_view command, Dialogs& dialogs,
                                 const std::optional<std::string>& dataDirOption)
    : command_(command), messages_(dialogs),
      editor_(messages_, host_, environmentFor(dataDirOption)) {}

bool HeadlessSession::load(const std::filesystem::path& savegame) {
    editor_.Form_Load(OpenRequest{savegameDescription(savegame), savegame});
    if (!host_.programClosed && editor_.characterLoaded()) {
        messages_.release();
        return true;
    }
    // One line: the file is named at its start, so the message naming it again is left out.
    std::string reasons;
    for (const std::string& message : messages_.takeHeld()) {
        if (message.starts_with(kBadFilePrefix)) {
            continue;
        }
        reasons += (reasons.empty() ? "" : " ") + message;
    }
    std::cerr << "pilotsmith-cli " << command_ << ": " << pathToUtf8(savegame) << " was not loaded"
              << (reasons.empty() ? "" : ": " + reasons) << '\n';
    messages_.release();
    return false;
}

std::string savegameDescription(const std::filesystem::path& savegame) {
    if (auto head = readSavegameHead(savegame)) {
        if (auto store = readLineStore(std::move(head->text), ReadMode::header)) {
            for (std::size_t index = 0; !store->isEnd(index); ++index) {
                const std::string_view entry = (*store)[index];
                if (beginsWith(entry, kDescriptionKey)) {
                    if (auto description = descriptionFromEntry(entry)) {
                        return *description;
                    }
                    break;
                }
            }
        }
    }
    return pathToUtf8(savegame.stem());
}

} // namespace pilotsmith::cli
