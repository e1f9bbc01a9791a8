// Saving on Windows, where another program (the game itself, often) may hold the savegame open
// without sharing it. The save must say so and leave the file exactly as it was. The read-only
// attribute is covered with the read-only savegames in save_hardening_test.cpp.
#include "core/savegame_backup.h"
#include "editor/editor_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace pilotsmith::test {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)

// Opens a file as a program that shares it with nobody; closed when destroyed.
class ExclusiveOpen {
public:
    explicit ExclusiveOpen(const fs::path& path)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~ExclusiveOpen() {
        if (isOpen()) {
            ::CloseHandle(handle_);
        }
    }
    ExclusiveOpen(const ExclusiveOpen&) = delete;
    ExclusiveOpen& operator=(const ExclusiveOpen&) = delete;

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST(SaveOnWindows, ASavegameHeldOpenByAnotherProgramIsLeftAsItWasWithTheReason) {
    EditorHarness harness;
    auto lines = standardCharacterLines();
    auto& editor = harness.load(lines);
    const fs::path path = harness.savegamePath();
    const std::string oldBytes = readFile(path);
    editor.setText(editor.controls().txtPlayerMoney, "600");

    std::string message;
    {
        ExclusiveOpen game(path);
        ASSERT_TRUE(game.isOpen());
        // The file cannot be read to see whether it changed, so the save asks first.
        harness.dialogs.answers = {true, true};
        harness.dialogs.failOnUnscriptedConfirmation = false;
        editor.click(editor.controls().cmdSave);
        ASSERT_FALSE(harness.dialogs.messages().empty());
        message = harness.dialogs.messages().back();
    }

    EXPECT_EQ(message.rfind("Error Re-encoding File! Talverin can't code! Error number ", 0), 0u)
        << message;
    EXPECT_NE(message.find("another program has the file open"), std::string::npos) << message;
    EXPECT_EQ(readFile(path), oldBytes);
    for (const auto& entry : fs::directory_iterator(harness.savegameDir)) {
        const fs::path name = entry.path();
        EXPECT_TRUE(name == path || name == saveLockPathFor(path) ||
                    name.filename() == kBackupFolderName)
            << "left over: " << name;
    }
    std::error_code none;
    for (const auto& entry :
         fs::directory_iterator(harness.savegameDir / kBackupFolderName, none)) {
        ADD_FAILURE() << "a backup or its temporary file was left: " << entry.path();
    }
}

#else

TEST(SaveOnWindows, ASavegameHeldOpenByAnotherProgramIsLeftAsItWasWithTheReason) {
    GTEST_SKIP() << "Windows only: POSIX has no mandatory sharing modes";
}

#endif

} // namespace
} // namespace pilotsmith::test
