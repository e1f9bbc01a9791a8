#include "core/line_store.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace pilotsmith {
namespace {

// A decoded savegame of 32,767 CR LF lines, the most the editor's old row index reached.
std::string longSavegameText() {
    std::string text = "[Player]\r\ndescription = 00500069006C006F0074\r\ntstamp = 1 2\r\n";
    int line = 3;
    while (line < 32'767) {
        text += "visit = " + std::to_string(2147483648u + static_cast<unsigned>(line)) + ", 1\r\n";
        ++line;
    }
    return text;
}

// Full mode as the editor reads: every line also goes to the file view.
void BM_ReadLineStoreFull(benchmark::State& state) {
    const std::string text = longSavegameText();
    for (auto _ : state) {
        std::vector<std::string_view> fileView; // views, as the editor's file view keeps
        ReadNotifications notifications;
        notifications.completedLines = &fileView;
        notifications.onProgress = [](std::size_t index) { benchmark::DoNotOptimize(index); };
        Result<LineStore> store = readLineStore(std::string(text), ReadMode::full, notifications);
        benchmark::DoNotOptimize(store);
        benchmark::DoNotOptimize(fileView);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadLineStoreFull)->Unit(benchmark::kMillisecond);

void BM_WriteLineStore(benchmark::State& state) {
    const Result<LineStore> store = readLineStore(longSavegameText(), ReadMode::full);
    for (auto _ : state) {
        std::string text = writeLineStore(*store);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteLineStore)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pilotsmith
