#pragma once
// An editor whose state a test builds from the reference data parsed in memory and a line
// store built from lines. This keeps the edit handlers' tests independent of reading a
// savegame file.

#include "core/line_store.h"
#include "core/reference_tables.h"
#include "editor/character_editor.h"
#include "editor/editor_fixture.h"

#include <gtest/gtest.h>
#include <optional>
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

// An editor made from reference data and lines in memory, interpreted as a load interprets a
// savegame it read. `editor` stays the same object when the lines are set again.
class EditorState {
public:
    FakeDialogs dialogs;
    FakeWindowHost host;
    ReferenceData data;

private:
    std::optional<CharacterEditor> made_;

public:
    CharacterEditor& editor;

    explicit EditorState(const GameData& gameData = standardGameData())
        : data(referenceDataFrom(gameData)), editor(make(LineStore())) {}

    // The editor, made anew from `lines` and then the sentinel.
    void setLines(std::vector<std::string> lines) {
        lines.emplace_back(kSentinel);
        setStore(LineStore(std::move(lines)));
    }

    // The editor, made anew from `store` as it is (a sentinel wherever the test put it).
    void setStore(LineStore store) { make(std::move(store)); }

    // Every entry before the first sentinel, empty ones included.
    std::vector<std::string> lines() const {
        const auto& entries = editor.lineStore().entries();
        const std::size_t end = editor.lineStore().sentinelIndex();
        return {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(end)};
    }

    const EditorControls& controls() const { return editor.controls(); }

private:
    CharacterEditor& make(LineStore store) {
        return made_.emplace(dialogs, host, EditorEnvironment{}, data, std::move(store));
    }
};

} // namespace pilotsmith::test
