#include "core/controls.h"

#include "core/list_box_order.h"

#include <algorithm>

namespace pilotsmith {

const std::string& ListControl::selectedText() const {
    static const std::string none;
    if (selected < 0 || selected >= count()) {
        return none;
    }
    return rows[static_cast<std::size_t>(selected)];
}

int ListControl::indexOf(const std::string& text) const {
    const auto found = std::find(rows.begin(), rows.end(), text);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

int ListControl::add(std::string text) {
    auto position = rows.end();
    if (sorted) {
        position = std::upper_bound(
            rows.begin(), rows.end(), text,
            [](const std::string& a, const std::string& b) { return listBoxLess(a, b); });
    }
    const int index = static_cast<int>(position - rows.begin());
    rows.insert(position, std::move(text));
    if (selected >= index) {
        ++selected;
    }
    return index;
}

void ListControl::removeAt(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    rows.erase(rows.begin() + index);
    if (selected == index) {
        selected = -1;
    } else if (selected > index) {
        --selected;
    }
}

void ListControl::clear() {
    rows.clear();
    selected = -1;
}

} // namespace pilotsmith
