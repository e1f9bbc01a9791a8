#pragma once

#include "core/file_ops.h"
#include "core/result.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace pilotsmith {

// Backups lie in this subfolder beside the savegames, so a listing of "*.fl" never shows them.
inline constexpr std::string_view kBackupFolderName = "Backups";

std::filesystem::path backupFolderFor(const std::filesystem::path& savegamePath);

// "<file name>.<YYYYMMDD-HHMMSS>.bak" in local time; from counter 2 on
// "<file name>.<YYYYMMDD-HHMMSS>-<counter>.bak".
std::string backupFileName(const std::string& savegameFileName,
                           std::chrono::system_clock::time_point when, int counter = 1);

// Copy the savegame into the backup folder under a name not used yet. Returns the backup.
Result<std::filesystem::path> backupSavegame(FileOps& files,
                                             const std::filesystem::path& savegamePath,
                                             std::chrono::system_clock::time_point now);

// Replace `target` with `bytes` so that it is never half-written: the bytes go to a temporary
// file in the same folder, are synced, and the temporary file is renamed over the target.
// On failure the temporary file is removed and the target is as it was.
Status replaceFileSafely(FileOps& files, const std::filesystem::path& target,
                         std::string_view bytes);

// Keep a backup of the savegame (when it exists), then replace it safely.
// Returns the backup's path (empty when there was no file to keep).
Result<std::filesystem::path> writeSavegameKeepingBackup(FileOps& files,
                                                         const std::filesystem::path& savegamePath,
                                                         std::string_view bytes,
                                                         std::chrono::system_clock::time_point now);

// Put a backup's bytes back in place of the savegame, safely.
Status restoreBackup(FileOps& files, const std::filesystem::path& backupPath,
                     const std::filesystem::path& savegamePath);

} // namespace pilotsmith
