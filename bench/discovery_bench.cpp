#include "forms/dialogs.h"
#include "generated_savegames.h"
#include "selection/savegame_discovery.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

namespace pilotsmith::bench {
namespace {

constexpr std::size_t kSavegameCount = 1000;

class SilentDialogs : public Dialogs {
public:
    void showMessage(const std::string& /*text*/, const std::string& /*title*/) override {
        ++shown;
    }
    bool confirm(const std::string& /*text*/, const std::string& /*title*/) override {
        return false;
    }
    std::optional<std::string> askSaveFileName(const std::string& /*title*/,
                                               const std::string& /*filter*/) override {
        return std::nullopt;
    }
    std::optional<std::string> askFolder(const std::string& /*title*/,
                                         const std::string& /*startFolder*/) override {
        return std::nullopt;
    }
    void openUrl(const std::string& /*url*/) override {}

    int shown = 0;
};

// The generated folder, written once per run and removed at exit.
class GeneratedFolder {
public:
    GeneratedFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("pilotsmith-discovery-bench-" + std::to_string(std::random_device()()))) {
        writeGeneratedSavegames(path_, kSavegameCount);
    }
    ~GeneratedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& generatedFolder() {
    static const GeneratedFolder folder;
    return folder.path();
}

// Listing a folder of realistic savegames: only the head of each file is read and decoded.
void BM_DiscoverSavegames(benchmark::State& state) {
    const auto& folder = generatedFolder();
    for (auto _ : state) {
        SilentDialogs dialogs;
        const auto result = discoverSavegames(folder, dialogs);
        if (result.savegameTable.size() != kSavegameCount || dialogs.shown != 0) {
            state.SkipWithError("the generated savegames were not all listed");
            break;
        }
        benchmark::DoNotOptimize(result.savegameTable.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSavegameCount));
}
BENCHMARK(BM_DiscoverSavegames)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pilotsmith::bench

// `discovery_bench --generate DIR [COUNT]` only writes the folder (for bench/compare.sh);
// anything else runs the benchmarks. This main replaces the one of benchmark_main.
int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--generate") {
        const std::size_t count =
            argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : pilotsmith::bench::kSavegameCount;
        if (!pilotsmith::bench::writeGeneratedSavegames(argv[2], count)) {
            std::cerr << "cannot write the savegames into " << argv[2] << '\n';
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
