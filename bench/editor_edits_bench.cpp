// A hundred edits of each common kind on the largest character, as the user makes them
// through the window's controls.
#include "editor_bench_support.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace pilotsmith::bench {
namespace {

constexpr int kEdits = 100;

// The large character loaded once; each iteration edits a fresh editor on its text.
struct LoadedCharacter {
    OkDialogs dialogs;
    IdleHost host;
    CharacterEditor editor{dialogs, host, benchEnvironment()};

    LoadedCharacter() { editor.Form_Load(OpenRequest{"Bench Pilot", largeSavegameFile().path()}); }
};

LoadedCharacter& loadedCharacter() {
    static LoadedCharacter loaded;
    return loaded;
}

// 100 goods not carried yet, each added with its own line after the last cargo line.
void BM_AddCargo100(benchmark::State& state) {
    auto& loaded = loadedCharacter();
    const auto& available = loaded.editor.controls().cmbAvailableCargo;
    if (!loaded.editor.characterLoaded() || available.count() < kEdits) {
        state.SkipWithError("the large character offers too few goods");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<CharacterEditor> editor;
        editor.emplace(loaded.dialogs, loaded.host, benchEnvironment(),
                       loaded.editor.referenceData(), loaded.editor.lineStore());
        const std::size_t linesBefore = editor->lineStore().size();
        state.ResumeTiming();

        auto& c = editor->controls();
        for (int added = 0, row = 0; added < kEdits && row < c.cmbAvailableCargo.count(); ++row) {
            if (c.lstPlayerCargo.indexOf(c.cmbAvailableCargo.rows[static_cast<std::size_t>(row)]) >=
                0) {
                continue; // carried already: adding would change its count instead
            }
            editor->select(c.cmbAvailableCargo, row);
            editor->setValue(c.vscCargoAddNumberUnits, 5);
            editor->click(c.cmdAddCargo);
            ++added;
        }

        state.PauseTiming();
        if (editor->lineStore().size() != linesBefore + kEdits ||
            !loaded.dialogs.messages.empty()) {
            state.SkipWithError("not every cargo add inserted a line");
        }
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddCargo100)->Unit(benchmark::kMillisecond);

// 100 replacements of mounted forward weapons, each rewriting one "equip = " line.
void BM_ReplaceEquipment100(benchmark::State& state) {
    auto& loaded = loadedCharacter();
    const auto& c0 = loaded.editor.controls();
    if (!loaded.editor.characterLoaded() || c0.lstPlayerForwardHardpoints.count() == 0 ||
        c0.cmbAvailableForwardHardpoints.count() < 2) {
        state.SkipWithError("the large character has no forward weapons to replace");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<CharacterEditor> editor;
        editor.emplace(loaded.dialogs, loaded.host, benchEnvironment(),
                       loaded.editor.referenceData(), loaded.editor.lineStore());
        state.ResumeTiming();

        auto& c = editor->controls();
        const int mounted = c.lstPlayerForwardHardpoints.count();
        const int offered = c.cmbAvailableForwardHardpoints.count();
        for (int edit = 0; edit < kEdits; ++edit) {
            editor->select(c.lstPlayerForwardHardpoints, edit % mounted);
            editor->select(c.cmbAvailableForwardHardpoints, (edit * 7 + 1) % offered);
            editor->click(c.cmdChangeForwardHardpoint);
        }

        state.PauseTiming();
        if (!loaded.dialogs.messages.empty()) {
            state.SkipWithError(loaded.dialogs.messages.front().c_str());
        }
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceEquipment100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pilotsmith::bench
