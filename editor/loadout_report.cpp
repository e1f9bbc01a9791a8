// The loadout check inside the editor: its problems in the load-error list, after a ship
// change in the status label, and as a question before saving.
#include "editor/character_editor.h"
#include "editor/loadout_check.h"

#include <algorithm>
#include <string>

namespace pilotsmith {

namespace {

constexpr std::string_view kLoadoutRowPrefix = "Loadout: ";
constexpr std::size_t kProblemsListedInQuestion = 15;

} // namespace

void CharacterEditor::loadLoadoutRulesOnce() {
    loadoutRules_.reset();
    auto rules = loadLoadoutRules(environment_.dataDir);
    if (!rules) {
        logLoadError(std::string(kLoadoutRowPrefix) + rules.error().message +
                     "; the loadout is not checked");
    } else if (!*rules) {
        logLoadError(std::string(kLoadoutRowPrefix) + "the data folder has no loadout rules (" +
                     std::string(kLoadoutRulesFileName) + "), so the loadout is not checked");
    } else {
        loadoutRules_ = std::move(**rules);
    }
}

std::vector<LoadoutProblem> CharacterEditor::loadoutProblems() const {
    if (!loadoutRules_) {
        return {};
    }
    return checkLoadout(store, *loadoutRules_, data);
}

void CharacterEditor::listLoadoutProblems(const std::vector<LoadoutProblem>& problems) {
    // The rows of an earlier check go; the rows the rules file gave at load stay.
    auto& rows = controls.lstFileLoadErrors.rows;
    std::erase_if(rows, [](const std::string& row) {
        return row.starts_with(kLoadoutRowPrefix) &&
               row.find("the loadout is not checked") == std::string::npos;
    });
    for (const auto& problem : problems) {
        logLoadError(std::string(kLoadoutRowPrefix) + problem.message);
    }
}

void CharacterEditor::reportLoadoutAfterShipChange() {
    const auto problems = loadoutProblems();
    listLoadoutProblems(problems);
    const auto misfits = std::count_if(problems.begin(), problems.end(), isHardpointProblem);
    if (misfits == 0) {
        setStatus("Good to go");
        return;
    }
    setStatus(misfits == 1 ? "1 item does not fit the new ship; see File Load Errors"
                           : std::to_string(misfits) +
                                 " items do not fit the new ship; see File Load Errors");
}

bool CharacterEditor::confirmLoadoutBeforeSave() {
    const auto problems = loadoutProblems();
    if (problems.empty()) {
        return true;
    }
    std::string text = "The game will not accept this character as it is:\n";
    for (std::size_t i = 0; i < problems.size() && i < kProblemsListedInQuestion; ++i) {
        text += "\nLine " + std::to_string(problems[i].line) + ": " + problems[i].message;
    }
    if (problems.size() > kProblemsListedInQuestion) {
        text += "\nand " + std::to_string(problems.size() - kProblemsListedInQuestion) + " more";
    }
    text += "\n\nSave it anyway?";
    return dialogs_.confirm(text, "Loadout Check");
}

} // namespace pilotsmith
