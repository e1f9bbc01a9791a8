// The "Cargo" tab: adding goods, changing unit counts, deleting one item or all of them.
// Every action edits "cargo = " lines of the line store; the two lists beside each other hold
// names and counts row for row and are found again only by name.
#include "core/number_text.h"
#include "core/player_keys.h"
#include "core/project_info.h"
#include "editor/character_editor.h"
#include "editor/table_search_orders.h"
#include "forms/notices.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pilotsmith {

namespace {

const std::string kPleaseReport =
    std::string("  Please report this bug (and send this .fl file) to ") + kSupportAddress + "!";
const std::string kCargoNotFound = "Cargo not found in inputfile?!" + kPleaseReport;
const std::string kCargoLineNotFound = "Cannot find cargo line to edit!" + kPleaseReport;

// Counts are 16-bit in the savegame's own editor; a sum beyond that is clamped.
constexpr long kLargestCount = std::numeric_limits<std::int16_t>::max();
constexpr long kSmallestCount = std::numeric_limits<std::int16_t>::min();

// The spin bar position showing a listed count; counts beyond its range stand at its ends.
int spinPositionFor(const std::string& countText, const RangeControl& spin) {
    const double count = std::clamp(readNumber(countText), static_cast<double>(spin.minimum),
                                    static_cast<double>(spin.maximum));
    return static_cast<int>(roundHalfEven(count));
}

} // namespace

bool CharacterEditor::insertCargoLine(const std::string& targetcargo, long newamount) {
    const auto hash = hashCodeForName(targetcargo, kCargoSearchOrder);
    if (!hash) {
        // Going on would write a display name where a hash code belongs.
        dialogs_.showMessage(kCargoNotFound);
        return false;
    }
    // The game keeps the ship's cargo lines together above "last_base" (then come the base's
    // lines, "wg" and "visit"), and the cargo scan reads them there: the new line goes right
    // after the last cargo line above the first line holding "last_base", or right above that
    // line when the ship carries nothing (the end of the savegame when it has none).
    std::size_t blockEnd = 0;
    std::size_t lastCargo = store_.size();
    for (; !store_.isEnd(blockEnd) && !contains(store_[blockEnd], keys::lastBase); ++blockEnd) {
        if (beginsWith(store_[blockEnd], keys::cargo)) {
            lastCargo = blockEnd;
        }
    }
    const std::size_t row = lastCargo < blockEnd ? store_.nextLine(lastCargo) : blockEnd;
    store_.insert(row, keys::newCargoLine(*hash, newamount));
    return true;
}

void CharacterEditor::addCargo(const std::string& targetcargo, long newamount) {
    insertCargoLine(targetcargo, newamount);
}

void CharacterEditor::changeCargo(const std::string& targetcargo, long newamount) {
    auto hash = hashCodeForName(targetcargo, kCargoSearchOrder);
    if (!hash) {
        dialogs_.showMessage(kCargoNotFound);
        hash = targetcargo; // finds no line unless one carries the name itself
    }
    // Only the first line naming the item (by hash code or nickname) is touched, whichever
    // row was selected.
    std::size_t found = 0;
    while (!store_.isEnd(found) && !keys::namesItem(store_[found], keys::cargo, *hash)) {
        ++found;
    }
    if (!store_.isEnd(found)) {
        const std::string_view line = store_[found];
        store_.set(found,
                   newamount <= 0 ? std::string() : keys::cargoCountChange(line, *hash, newamount));
        return;
    }
    dialogs_.showMessage(kCargoLineNotFound);
}

void CharacterEditor::cmbAvailableCargo_Click() {
    controls_.vscCargoAddNumberUnits.enabled = true;
    controls_.cmdAddCargo.enabled = true;
    controls_.txtCargoAddNumberUnits.enabled = true;
}

// Both count boxes: the text becomes a whole count from 1 to 9999 on the paired spin bar.
// Every rewrite of the text runs this again through setText; the nesting settles quickly
// because an unchanged text runs nothing.
void CharacterEditor::settleUnitCount(TextControl& box, RangeControl& spin) {
    setText(box, formatNumber(readNumber(box.text)));
    if (readNumber(box.text) < spin.minimum) {
        setText(box, std::to_string(spin.minimum));
    }
    if (readNumber(box.text) > spin.maximum) {
        setText(box, std::to_string(spin.maximum));
    }
    setValue(spin, spinPositionFor(box.text, spin));
}

void CharacterEditor::txtCargoAddNumberUnits_Change() {
    settleUnitCount(controls_.txtCargoAddNumberUnits, controls_.vscCargoAddNumberUnits);
}

void CharacterEditor::vscCargoAddNumberUnits_Change() {
    setText(controls_.txtCargoAddNumberUnits,
            std::to_string(controls_.vscCargoAddNumberUnits.value));
}

void CharacterEditor::cmdAddCargo_Click() {
    auto& c = controls_;
    if (c.cmbAvailableCargo.selected < 0) {
        return; // typed text is not an item; only a picked entry is added
    }
    const std::string chosen = c.cmbAvailableCargo.selectedText();
    const long addCount = c.vscCargoAddNumberUnits.value;
    const int row = c.lstPlayerCargo.indexOf(chosen);
    if (row < 0) {
        if (insertCargoLine(chosen, addCount)) {
            c.lstPlayerCargo.add(chosen);
            c.lstPlayerCargoAmounts.add(std::to_string(addCount));
        }
    } else {
        // Adding to a listed item rewrites its count instead of adding a line.
        auto& amount = c.lstPlayerCargoAmounts.rows[static_cast<std::size_t>(row)];
        const double sum = readNumber(amount) + static_cast<double>(addCount);
        long total = kLargestCount;
        if (sum > static_cast<double>(kLargestCount)) {
            dialogs_.showMessage(std::string(kCargoCountClampedNotice));
            amount = std::to_string(total);
        } else {
            // A count below zero empties the line whatever its size.
            total = static_cast<long>(
                roundHalfEven(std::max(sum, static_cast<double>(kSmallestCount))));
            amount = formatNumber(sum);
        }
        changeCargo(chosen, total);
    }
    c.vscCargoAddNumberUnits.enabled = false;
    c.cmdDeleteAllCargo.enabled = true;
    c.txtCargoAddNumberUnits.enabled = false;
    select(c.cmbAvailableCargo, -1);
    c.cmdAddCargo.enabled = false;
}

void CharacterEditor::lstPlayerCargo_Click() {
    auto& c = controls_;
    select(c.lstPlayerCargoAmounts, c.lstPlayerCargo.selected);
    setText(c.txtCargoModify, c.lstPlayerCargo.selectedText());
    setValue(c.vscCargoModifyNumberUnits,
             spinPositionFor(c.lstPlayerCargoAmounts.selectedText(), c.vscCargoModifyNumberUnits));
    c.cmdDeleteSelectedCargo.enabled = true;
    c.cmdModifyCargo.enabled = false;
}

void CharacterEditor::lstPlayerCargoAmounts_Click() {
    auto& c = controls_;
    select(c.lstPlayerCargo, c.lstPlayerCargoAmounts.selected);
    setText(c.txtCargoModify, c.lstPlayerCargo.selectedText());
    setValue(c.vscCargoModifyNumberUnits,
             spinPositionFor(c.lstPlayerCargoAmounts.selectedText(), c.vscCargoModifyNumberUnits));
    c.cmdModifyCargo.enabled = true;
    c.cmdDeleteSelectedCargo.enabled = true;
}

void CharacterEditor::txtCargoModify_Change() {
    controls_.vscCargoModifyNumberUnits.enabled = true;
    controls_.txtCargoModifyNumberUnits.enabled = true;
}

void CharacterEditor::txtCargoModifyNumberUnits_Change() {
    settleUnitCount(controls_.txtCargoModifyNumberUnits, controls_.vscCargoModifyNumberUnits);
}

void CharacterEditor::vscCargoModifyNumberUnits_Change() {
    setText(controls_.txtCargoModifyNumberUnits,
            std::to_string(controls_.vscCargoModifyNumberUnits.value));
    controls_.cmdModifyCargo.enabled = true;
}

// Empties the name box and leaves the count controls disabled. Clearing the name runs its
// change handler, which enables them, so they are disabled afterwards; the text box goes
// with its spin bar so that no count can be typed for a row no longer selected.
void CharacterEditor::closeCargoModify() {
    setText(controls_.txtCargoModify, std::string());
    controls_.vscCargoModifyNumberUnits.enabled = false;
    controls_.txtCargoModifyNumberUnits.enabled = false;
}

void CharacterEditor::cmdModifyCargo_Click() {
    auto& c = controls_;
    if (c.lstPlayerCargo.selected < 0) {
        return;
    }
    const int count = c.vscCargoModifyNumberUnits.value;
    changeCargo(c.lstPlayerCargo.selectedText(), count);
    if (c.lstPlayerCargoAmounts.selected >= 0) {
        c.lstPlayerCargoAmounts.rows[static_cast<std::size_t>(c.lstPlayerCargoAmounts.selected)] =
            std::to_string(count);
    }
    closeCargoModify();
    c.cmdModifyCargo.enabled = false;
}

void CharacterEditor::cmdDeleteSelectedCargo_Click() {
    auto& c = controls_;
    if (c.lstPlayerCargo.selected < 0) {
        return;
    }
    changeCargo(c.lstPlayerCargo.selectedText(), 0);
    c.lstPlayerCargo.removeAt(c.lstPlayerCargo.selected);
    c.lstPlayerCargoAmounts.removeAt(c.lstPlayerCargoAmounts.selected);
    c.cmdDeleteSelectedCargo.enabled = false;
    c.cmdModifyCargo.enabled = false;
    closeCargoModify();
    if (c.lstPlayerCargo.count() == 0) {
        c.cmdDeleteAllCargo.enabled = false;
    }
}

void CharacterEditor::cmdDeleteAllCargo_Click() {
    if (!dialogs_.confirm("DELETE all cargo?", "Delete Cargo Confirmation")) {
        return;
    }
    // Every line holding "cargo = " from the first cargo line up to the block's end at the
    // first "last_base" line; lines from there on are never touched.
    std::size_t i = store_.scan(0, keys::cargo);
    if (i < store_.size() && beginsWith(store_[i], keys::cargo)) {
        for (; !store_.isEnd(i) && !contains(store_[i], keys::lastBase); ++i) {
            if (contains(store_[i], keys::cargo)) {
                store_.blank(i);
            }
        }
    }
    auto& c = controls_;
    c.lstPlayerCargo.clear();
    c.lstPlayerCargoAmounts.clear();
    c.cmdModifyCargo.enabled = false;
    c.cmdDeleteSelectedCargo.enabled = false;
    c.cmdDeleteAllCargo.enabled = false;
    closeCargoModify();
}

} // namespace pilotsmith
