// Reputation with each faction: the two sliders of the "Location and Factions" tab and the
// house lines they rewrite.
#include "core/ascii_case.h"
#include "core/number_text.h"
#include "core/player_keys.h"
#include "core/player_section.h"
#include "core/project_info.h"
#include "editor/character_editor.h"

#include <algorithm>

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

} // namespace

void CharacterEditor::showFaction() {
    auto& slider = controls_.sldFactionPopularity;
    const ReferenceRow* record = selectedFactionRecord(factionRecords_, controls_.lstFactions);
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
    ReferenceRow* record = selectedFactionRecord(factionRecords_, controls_.lstFactions);
    if (record == nullptr) {
        return;
    }
    record->popularity = controls_.sldFactionPopularity.value / kPositionsPerReputation;
    modifyFaction(record->key, record->popularity);
}

void CharacterEditor::applyAllFactionsPopularity() {
    const double popularity = controls_.sldAllFactionPopularity.value / kPositionsPerReputation;
    for (auto& record : factionRecords_) {
        record.popularity = popularity;
        modifyFaction(record.key, popularity);
    }
    // Row 1 then row 0, so the first row ends selected and shown with its new value even when
    // it was selected before.
    auto& list = controls_.lstFactions;
    if (list.count() == 0) {
        return;
    }
    select(list, 1);
    if (list.selected == 0) {
        showFaction(); // a single row that was already selected
    } else {
        select(list, 0);
    }
}

void CharacterEditor::modifyFaction(const std::string& targetfactionid, double newpopularity) {
    // The faction's own line: its nickname equal to the faction's, not merely holding it
    // (mods add factions whose nicknames hold vanilla ones), with the case ignored, as the
    // game does. Only the player section's house lines are the character's.
    const RowRange player = playerSection(store_);
    for (std::size_t i = player.begin; i < player.end; ++i) {
        const std::string_view line = store_[i];
        if (!beginsWith(line, keys::house)) {
            continue;
        }
        if (equalsIgnoringAsciiCase(keys::houseNickname(line), targetfactionid)) {
            store_.set(i, keys::houseLine(newpopularity, targetfactionid));
            return;
        }
    }
    dialogs_.showMessage("Cannot find house line for faction [" + targetfactionid +
                         "], please report bug (and send .fl file) to " + kSupportAddress);
}

} // namespace pilotsmith
