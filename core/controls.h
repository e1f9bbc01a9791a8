#pragma once

#include <string>
#include <vector>

namespace pilotsmith {

// Window controls as plain data. The models own them and run their handlers; the Qt windows
// only draw them and forward the user's events.

// A list box or drop-down list: its rows, the selected row (-1 for none) and whether it keeps
// its rows sorted as a list box does (case-insensitive, ties by exact text).
struct ListControl {
    std::vector<std::string> rows;
    int selected = -1;
    bool enabled = true;
    bool sorted = false;

    // The selected row's text, or "" when none is selected.
    const std::string& selectedText() const;
    // First row equal to `text` (exact), or -1.
    int indexOf(const std::string& text) const;
    // Add a row: at its sorted place in a sorted list, else at the end. Returns its index.
    // A selection stays on the same row text.
    int add(std::string text);
    // Remove a row; a selection below it moves up, a removed selection becomes none.
    void removeAt(int index);
    void clear();
    int count() const { return static_cast<int>(rows.size()); }
};

// A text box or label.
struct TextControl {
    std::string text;
    bool enabled = true;
};

// A slider, scroll bar or progress bar.
struct RangeControl {
    int minimum = 0;
    int maximum = 100;
    int value = 0;
    bool enabled = true;
};

struct CheckControl {
    bool checked = false;
    bool enabled = true;
};

struct ButtonControl {
    bool enabled = true;
};

} // namespace pilotsmith
