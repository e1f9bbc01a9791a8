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
};

// Read a whole file as bytes. Files larger than `maxBytes` are refused.
Result<std::string> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Read at most `maxBytes` from the start of a file.
Result<std::string> readFilePrefix(const std::filesystem::path& path, std::size_t maxBytes);

// Create or overwrite a file with `bytes` (not atomic; for logs and tool output).
Status writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace pilotsmith
