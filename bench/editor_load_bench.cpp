// Opening the largest character: everything the editor window's load does, and its parts.
#include "core/line_store.h"
#include "core/savegame_codec.h"
#include "editor_bench_support.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>

namespace pilotsmith::bench {
namespace {

// The whole load of the editor window: data files, choice lists, decoding, reading and
// interpreting the 32,767 lines.
void BM_EditorFormLoad(benchmark::State& state) {
    const auto path = largeSavegameFile().path();
    const EditorEnvironment environment = benchEnvironment();
    for (auto _ : state) {
        OkDialogs dialogs;
        IdleHost host;
        CharacterEditor editor(dialogs, host, environment);
        editor.Form_Load(OpenRequest{"Bench Pilot", path});
        // The synthetic character mounts guns its ship cannot take: the loadout check's rows
        // are part of a clean load of it, any other row is not.
        const auto& rows = editor.controls().lstFileLoadErrors.rows;
        const bool onlyLoadoutRows = std::all_of(
            rows.begin(), rows.end(), [](const auto& row) { return row.starts_with("Loadout: "); });
        if (!editor.characterLoaded() || !onlyLoadoutRows || !dialogs.messages.empty()) {
            state.SkipWithError("the large savegame did not load cleanly");
            break;
        }
        benchmark::DoNotOptimize(editor.lineStore().size());
    }
}
BENCHMARK(BM_EditorFormLoad)->Unit(benchmark::kMillisecond);

// Part of the load: the seventeen reference tables.
void BM_LoadDataFiles(benchmark::State& state) {
    const auto dataDir = benchDataDir();
    for (auto _ : state) {
        std::vector<std::string> messages;
        auto data = loadDataFiles(dataDir, messages);
        if (!data) {
            state.SkipWithError("the data files did not load");
            break;
        }
        benchmark::DoNotOptimize(data->table(TableKind::guns).rows().size());
    }
}
BENCHMARK(BM_LoadDataFiles)->Unit(benchmark::kMillisecond);

// Part of the load: decoding the file and reading it into the line store and the file view.
void BM_DecodeAndReadLargeSavegame(benchmark::State& state) {
    std::ifstream in(largeSavegameFile().path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        auto decoded = decodeSavegame(bytes);
        std::vector<std::string_view> fileView; // views, as the editor's file view keeps
        ReadNotifications notifications;
        notifications.completedLines = &fileView;
        auto store = readLineStore(std::move(decoded->text), ReadMode::full, notifications);
        benchmark::DoNotOptimize(store->size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeAndReadLargeSavegame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pilotsmith::bench

// `editor_load_bench --generate PATH` only writes the large savegame (for bench/compare.sh);
// anything else runs the benchmarks. This main replaces the one of benchmark_main.
int main(int argc, char** argv) {
    if (const int status = pilotsmith::bench::generateIfAsked(argc, argv); status >= 0) {
        return status;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
