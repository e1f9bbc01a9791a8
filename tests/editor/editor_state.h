#pragma once
// An editor whose state a test sets by hand: the reference data parsed in memory, a line
// store built from lines and the controls filled as a test needs them. This keeps the edit
// handlers' tests independent of loading a savegame.

#include "core/line_store.h"
#include "core/reference_tables.h"
#include "editor/character_editor.h"
#include "editor/editor_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pilotsmith::test {

inline ReferenceData referenceDataFrom(const GameData& gameData) {
    ReferenceData data;
    for (const TableKind kind : allTableKinds()) {
        const auto found = gameData.tables.find(std::string(kindName(kind)));
        const std::vector<std::string> lines =
            found == gameData.tables.end() ? std::vector<std::string>{} : found->second;
        auto table = parseReferenceTable(kind, joinLines(lines, "\r\n"));
        EXPECT_TRUE(table.ok()) << kindName(kind);
        if (table.ok()) {
            data.table(kind) = std::move(table.value());
        }
    }
    return data;
}

// The names of a table's rows, in file order, as the load fills the drop-downs.
inline std::vector<std::string> namesOf(const ReferenceData& data,
                                        const std::vector<TableKind>& kinds) {
    std::vector<std::string> names;
    for (const TableKind kind : kinds) {
        for (const auto& row : data.table(kind).rows()) {
            names.push_back(row.name);
        }
    }
    return names;
}

class EditorState {
public:
    FakeDialogs dialogs;
    FakeWindowHost host;
    CharacterEditor editor{dialogs, host, EditorEnvironment{}};

    explicit EditorState(const GameData& gameData = standardGameData()) {
        editor.data = referenceDataFrom(gameData);
        editor.characterLoaded = true;
    }

    // The store holds `lines` and then the sentinel.
    void setLines(std::vector<std::string> lines) {
        lines.emplace_back(kSentinel);
        editor.store = LineStore(std::move(lines));
    }

    // Every entry before the first sentinel, empty ones included.
    std::vector<std::string> lines() const {
        const auto& entries = editor.store.entries();
        const std::size_t end = editor.store.sentinelIndex();
        return {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(end)};
    }

    EditorControls& controls() { return editor.controls; }
};

} // namespace pilotsmith::test
