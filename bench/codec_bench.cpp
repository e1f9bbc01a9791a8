#include "core/savegame_codec.h"
#include "generated_savegames.h"

#include <benchmark/benchmark.h>
#include <string>

namespace pilotsmith {
namespace {

void BM_DecodeEncryptedSavegame(benchmark::State& state) {
    const std::string bytes =
        encodeSavegame(bench::generatedSavegameText(1), SavegameForm::encrypted);
    for (auto _ : state) {
        Result<DecodedSavegame> decoded = decodeSavegame(bytes);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeEncryptedSavegame);

void BM_DecodePlainSavegame(benchmark::State& state) {
    const std::string bytes = bench::generatedSavegameText(1);
    for (auto _ : state) {
        Result<DecodedSavegame> decoded = decodeSavegame(bytes);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodePlainSavegame);

void BM_EncodeSavegame(benchmark::State& state) {
    const std::string text = bench::generatedSavegameText(1);
    for (auto _ : state) {
        std::string bytes = encodeSavegame(text, SavegameForm::encrypted);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_EncodeSavegame);

// The savegame list needs only the head; its cost should not grow with the file.
void BM_DecodeSavegameHead(benchmark::State& state) {
    const std::string bytes =
        encodeSavegame(bench::generatedSavegameText(1), SavegameForm::encrypted);
    for (auto _ : state) {
        Result<DecodedSavegame> head = decodeSavegameHead(bytes);
        benchmark::DoNotOptimize(head);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeSavegameHead);

} // namespace
} // namespace pilotsmith
