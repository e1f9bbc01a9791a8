#pragma once

#include "core/result.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pilotsmith {

// Error codes of the file layer, shown after "Error number " when a save fails.
enum FileOpsStatus : int {
    kFileCannotRead = 0x20,
    kFileCannotCreate = 0x21,
    kFileCannotWrite = 0x22,
    kFileCannotSync = 0x23,
    kFileCannotRename = 0x24,
    kFileCannotCopy = 0x25,
    kFileCannotRemove = 0x26,
    kFileCannotCreateFolder = 0x27,
    kFileTooLarge = 0x28,
};

// A file being written. Bytes reach the disk for certain only after sync().
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual Status write(std::string_view bytes) = 0;
    virtual Status sync() = 0;
    // Closing an unsynced file is allowed (it is then removed by the caller).
    virtual Status close() = 0;
};

// The file operations a save needs, behind one small interface so tests can make any of
// them fail on purpose.
class FileOps {
public:
    virtual ~FileOps() = default;

    virtual Result<std::string> readFile(const std::filesystem::path& path,
                                         std::size_t maxBytes) = 0;
    virtual bool exists(const std::filesystem::path& path) = 0;
    // Create or truncate a file for writing.
    virtual Result<std::unique_ptr<WritableFile>> createFile(const std::filesystem::path& path) = 0;
    // Move `from` over `to` in one step (both in the same folder).
    virtual Status renameReplacing(const std::filesystem::path& from,
                                   const std::filesystem::path& to) = 0;
    // Copy a file's bytes to a new file and sync it.
    virtual Status copyFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual Status removeFile(const std::filesystem::path& path) = 0;
    virtual Status createDirectories(const std::filesystem::path& path) = 0;
};

// The real file system: POSIX calls with fsync where available, standard streams otherwise.
FileOps& realFileOps();

} // namespace pilotsmith
