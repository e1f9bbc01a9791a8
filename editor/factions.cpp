// Reputation with each faction: the two sliders of the "Location and Factions" tab and the
// house lines they rewrite.
#include "core/number_text.h"
#include "core/player_keys.h"
#include "core/project_info.h"
#include "editor/character_editor.h"

#include <algorithm>
#include <cctype>

namespace pilotsmith {

namespace {

// Slider positions are hundredths of a reputation.
constexpr double kPositionsPerReputation = 100.0;

// The first record named like the selected row of the faction list. Two records may share a
// name ("UNKNOWN FACTION"); the first always wins.
ReferenceRow* selectedFactionRecord(std::vector<ReferenceRow>& records, const ListControl& list) {
    if (list.selected < 0) {
        return nullptr;
    }
    const std::string& name = list.selectedText();
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const ReferenceRow& row) { return row.name == name; });
    return found == records.end() ? nullptr : &*found;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Savegames do not always spell a nickname as the factions table does.
bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return lowerCase(text).find(lowerCase(part)) != std::string::npos;
}

} // namespace

void CharacterEditor::showFaction() {
    auto& slider = controls_.sldFactionPopularity;
    const ReferenceRow* record = selectedFactionRecord(factionRecords, controls_.lstFactions);
    if (record == nullptr) {
        return;
    }
    // Set directly, not through setValue: showing a position is not a move by the user and
    // must not rewrite the house line. A reputation beyond the slider stands at its end.
    const auto position = roundHalfEven(record->popularity * kPositionsPerReputation);
    slider.value =
        static_cast<int>(std::clamp<std::int64_t>(position, slider.minimum, slider.maximum));
    controls_.fraSelectedFaction.text = "Set Faction '" + record->name + "' ";
}

void CharacterEditor::applyFactionPopularity() {
    ReferenceRow* record = selectedFactionRecord(factionRecords, controls_.lstFactions);
    if (record == nullptr) {
        return;
    }
    record->popularity = controls_.sldFactionPopularity.value / kPositionsPerReputation;
    modifyFaction(record->key, record->popularity);
}

void CharacterEditor::applyAllFactionsPopularity() {
    const double popularity = controls_.sldAllFactionPopularity.value / kPositionsPerReputation;
    for (auto& record : factionRecords) {
        record.popularity = popularity;
        modifyFaction(record.key, popularity);
    }
    // Row 1 then row 0, so the first row ends selected and shown with its new value even when
    // it was selected before.
    auto& list = controls_.lstFactions;
    if (list.count() == 0) {
        return;
    }
    selectByProgram(list, 1);
    if (list.selected == 0) {
        showFaction(); // a single row that was already selected
    } else {
        selectByProgram(list, 0);
    }
}

void CharacterEditor::modifyFaction(const std::string& targetfactionid, double newpopularity) {
    for (std::size_t i = 0; i < store.size(); ++i) {
        const std::string_view line = store[i];
        if (line.empty()) {
            continue;
        }
        if (store.isSentinel(i)) {
            break;
        }
        if (!beginsWith(line, keys::house)) {
            continue;
        }
        // Every line "contains" an empty nickname; such a record's own line is the one
        // whose nickname is empty, not the first house line, which would lose its nickname.
        const bool matches = targetfactionid.empty() ? keys::houseNickname(line).empty()
                                                     : containsIgnoringCase(line, targetfactionid);
        if (matches) {
            store.set(i, keys::houseLine(newpopularity, targetfactionid));
            return;
        }
    }
    dialogs_.showMessage("Cannot find house line for faction [" + targetfactionid +
                         "], please report bug (and send .fl file) to " + kSupportAddress);
}

} // namespace pilotsmith
