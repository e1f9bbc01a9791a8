// The loadout check inside the editor: its problems in the load-error list, after a ship
// change in the status label, and as a question before saving.
#include "editor/character_editor.h"
#include "editor/loadout_check.h"

#include <algorithm>
#include <string>

namespace pilotsmith {

namespace {

// Marks the rows that belong to the loadout check. listLoadoutProblems finds old rows by it, so
// each row written here must start with it.
constexpr std::string_view kLoadoutRowPrefix = "Loadout: ";

} // namespace

// Drops the old rules first, so a failed load leaves none behind. Both failure texts contain "the
// loadout is not checked", the words listLoadoutProblems looks for to keep these rows; change them
// together.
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
        // The outer result says whether loading failed, the inner optional whether rules were
        // found; both were tested above.
        loadoutRules_ = std::move(**rules);
    }
}

std::vector<LoadoutProblem> CharacterEditor::loadoutProblems() const {
    return loadoutProblemsIn(store_);
}

std::vector<LoadoutProblem> CharacterEditor::loadoutProblemsIn(const LineStore& text) const {
    // Without rules the list is empty, just as for a character without problems, so saving then
    // asks no loadout question.
    if (!loadoutRules_) {
        return {};
    }
    return checkLoadout(text, *loadoutRules_, data_);
}

void CharacterEditor::listLoadoutProblems(const std::vector<LoadoutProblem>& problems) {
    // The rows of an earlier check go; the rows the rules file gave at load stay.
    auto& rows = controls_.lstFileLoadErrors.rows;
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
    // The list shows every problem, but only hardpoint misfits are counted here. checkHardpoints
    // reports an item at most once, so the count is a number of items.
    const auto misfits = std::count_if(problems.begin(), problems.end(), isHardpointProblem);
    if (misfits == 0) {
        setStatus("Good to go");
        return;
    }
    setStatus(misfits == 1 ? "1 item does not fit the new ship; see File Load Errors"
                           : std::to_string(misfits) +
                                 " items do not fit the new ship; see File Load Errors");
}

// Judges the store as it stands, so cmdSave_Click calls it after the save-time modifications. No
// problems means true without a dialog; on false the caller puts the earlier store back.
bool CharacterEditor::confirmLoadoutBeforeSave() {
    const auto problems = loadoutProblems();
    return problems.empty() ||
           dialogs_.confirm(loadoutQuestionText(problems), std::string(kLoadoutQuestionTitle));
}

} // namespace pilotsmith
