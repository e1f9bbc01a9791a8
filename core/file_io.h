#pragma once

#include "core/result.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace pilotsmith {

// Error codes of the functions below.
enum FileIoStatus : int {
    kFileIoCannotRead = 0x30,
    kFileIoTooLarge = 0x31,
    kFileIoCannotWrite = 0x32,
    kFileIoNotRegular = 0x33, // a FIFO, a device or a folder: refused without waiting
};

// Read a whole regular file as bytes. Files larger than `maxBytes` are refused.
Result<std::string> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Read at most `maxBytes` from the start of a file.
Result<std::string> readFilePrefix(const std::filesystem::path& path, std::size_t maxBytes);

// Create or replace a file with `bytes`, never leaving it half-written (writeFileAtomically
// on the real file system).
Status writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace pilotsmith
