#include "core/savegame_backup.h"

#include "core/local_time.h"
#include "core/savegame_codec.h"

#include <ctime>
#include <memory>

namespace pilotsmith {

namespace {

// Not "*.fl", so an interrupted save never adds a row to the savegame list.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
    std::string name = ".";
    name += target.filename().string();
    name += ".pilotsmith-new";
    return target.parent_path() / name;
}

// Past this many backups within one second something is wrong; stop looking for a name.
constexpr int kMaxBackupCounter = 1000;

} // namespace

std::filesystem::path backupFolderFor(const std::filesystem::path& savegamePath) {
    return savegamePath.parent_path() / kBackupFolderName;
}

std::string backupFileName(const std::string& savegameFileName,
                           std::chrono::system_clock::time_point when, int counter) {
    const std::tm parts = localCalendarTime(when);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string name = savegameFileName + "." + stamp;
    if (counter > 1) {
        name += '-';
        name += std::to_string(counter);
    }
    return name + ".bak";
}

Result<std::filesystem::path> backupSavegame(FileOps& files,
                                             const std::filesystem::path& savegamePath,
                                             std::chrono::system_clock::time_point now) {
    const auto folder = backupFolderFor(savegamePath);
    if (Status made = files.createDirectories(folder); !made) {
        return made.error();
    }
    const std::string fileName = savegamePath.filename().string();
    for (int counter = 1; counter <= kMaxBackupCounter; ++counter) {
        const auto backup = folder / backupFileName(fileName, now, counter);
        if (files.exists(backup)) {
            continue;
        }
        // The copy gets its final name only once complete, so a save cut short never leaves
        // a truncated backup that looks restorable.
        const auto partial = temporaryPathFor(backup);
        Status kept = files.copyFile(savegamePath, partial);
        if (kept) {
            kept = files.renameReplacing(partial, backup);
        }
        if (!kept) {
            files.removeFile(partial);
            return kept.error();
        }
        return backup;
    }
    return Error{kFileCannotCopy, "no free backup name in " + folder.string()};
}

Status replaceFileSafely(FileOps& files, const std::filesystem::path& target,
                         std::string_view bytes) {
    const auto temporary = temporaryPathFor(target);
    auto created = files.createFile(temporary);
    if (!created) {
        return created.error();
    }
    std::unique_ptr<WritableFile> file = std::move(created).value();
    Status step = file->write(bytes);
    if (step) {
        step = file->sync();
    }
    const Status closed = file->close();
    if (step && !closed) {
        step = closed;
    }
    file.reset();
    if (step) {
        step = files.renameReplacing(temporary, target);
    }
    if (!step) {
        files.removeFile(temporary);
    }
    return step;
}

Result<std::filesystem::path>
writeSavegameKeepingBackup(FileOps& files, const std::filesystem::path& savegamePath,
                           std::string_view bytes, std::chrono::system_clock::time_point now) {
    std::filesystem::path backup;
    if (files.exists(savegamePath)) {
        auto kept = backupSavegame(files, savegamePath, now);
        if (!kept) {
            return kept.error();
        }
        backup = *kept;
    }
    if (Status replaced = replaceFileSafely(files, savegamePath, bytes); !replaced) {
        return replaced.error();
    }
    return backup;
}

Status restoreBackup(FileOps& files, const std::filesystem::path& backupPath,
                     const std::filesystem::path& savegamePath) {
    auto bytes = files.readFile(backupPath, kMaxSavegameBytes);
    if (!bytes) {
        return bytes.error();
    }
    return replaceFileSafely(files, savegamePath, *bytes);
}

} // namespace pilotsmith
