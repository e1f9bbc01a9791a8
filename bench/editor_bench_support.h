#pragma once
// What the editor benchmarks share: dialogs that answer OK without showing anything, a window
// host that draws nothing, the data folder beside the executable and the large savegame.

#include "core/reference_tables.h"
#include "editor/character_editor.h"
#include "forms/dialogs.h"
#include "forms/window_host.h"
#include "large_savegame.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace pilotsmith::bench {

class OkDialogs : public Dialogs {
public:
    void showMessage(const std::string& text, const std::string& /*title*/) override {
        messages.push_back(text);
    }
    bool confirm(const std::string& /*text*/, const std::string& /*title*/) override {
        return true;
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

    std::vector<std::string> messages;
};

class IdleHost : public WindowHost {
public:
    void closeEditor() override {}
    void closeProgram() override {}
};

inline std::filesystem::path benchDataDir() {
    return findDataDir(std::nullopt, currentExecutablePath());
}

// The large savegame in a temporary folder, written once per run and removed at exit.
class LargeSavegameFile {
public:
    LargeSavegameFile()
        : folder_(std::filesystem::temp_directory_path() /
                  ("pilotsmith-editor-bench-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(folder_);
        std::vector<std::string> messages;
        auto data = loadDataFiles(benchDataDir(), messages);
        if (!data || !writeLargeSavegame(*data, path())) {
            std::cerr << "cannot write the large savegame (data folder " << benchDataDir() << ")\n";
            std::exit(1);
        }
    }
    ~LargeSavegameFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path path() const { return folder_ / "Large.fl"; }

private:
    std::filesystem::path folder_;
};

inline const LargeSavegameFile& largeSavegameFile() {
    static const LargeSavegameFile file;
    return file;
}

inline EditorEnvironment benchEnvironment() {
    EditorEnvironment environment;
    environment.dataDir = benchDataDir();
    return environment;
}

// `--generate PATH` writes the large savegame for bench/compare.sh. Returns the exit status,
// or -1 when the arguments ask for something else.
inline int generateIfAsked(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "--generate") {
        return -1;
    }
    std::vector<std::string> messages;
    auto data = loadDataFiles(benchDataDir(), messages);
    if (!data || !writeLargeSavegame(*data, argv[2])) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

} // namespace pilotsmith::bench
