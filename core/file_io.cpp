#include "core/file_io.h"

#include "core/fresh_memory.h"
#include "core/path_text.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace pilotsmith {

namespace {

Error cannotRead(const std::filesystem::path& path) {
    return Error{kFileIoCannotRead, "Cannot read " + pathToUtf8(path)};
}

// Opens a regular file for reading; directories and missing files cannot be read.
bool openForReading(const std::filesystem::path& path, std::ifstream& in) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    in.open(path, std::ios::binary);
    return in.is_open();
}

constexpr std::size_t kSizeUnknown = static_cast<std::size_t>(-1);

// Reads up to `limit` bytes from the stream's current position. `expected` (the file's size,
// when known) lets one read take the whole file, plus a byte to see its end; an empty file
// then costs one byte of buffer instead of a chunk.
bool readUpTo(std::ifstream& in, std::size_t limit, std::string& bytes,
              std::size_t expected = kSizeUnknown) {
    bytes.clear();
    constexpr std::size_t kChunk = 64 * 1024;
    std::size_t chunk = expected < limit ? expected + 1 : kChunk;
    while (bytes.size() < limit) {
        const std::size_t want = std::min(chunk, limit - bytes.size());
        chunk = kChunk;
        const std::size_t oldSize = bytes.size();
        bytes.resize(oldSize + want);
        in.read(bytes.data() + oldSize, static_cast<std::streamsize>(want));
        const auto got = static_cast<std::size_t>(in.gcount());
        bytes.resize(oldSize + got);
        if (got < want) {
            return !in.bad();
        }
    }
    return !in.bad();
}

} // namespace

Result<std::string> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream in;
    if (!openForReading(path, in)) {
        return cannotRead(path);
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes) {
        return Error{kFileIoTooLarge, pathToUtf8(path) + " is too large (over " +
                                          std::to_string(maxBytes) + " bytes)"};
    }
    std::string bytes;
    if (!error) {
        bytes.reserve(static_cast<std::size_t>(size) + 1); // the byte that shows the end
        prefaultForWriting(bytes.data(), bytes.capacity());
    }
    // One byte more than allowed tells a file that grew past the limit from one that fits.
    const std::size_t limit = maxBytes == static_cast<std::size_t>(-1) ? maxBytes : maxBytes + 1;
    if (!readUpTo(in, limit, bytes, error ? kSizeUnknown : static_cast<std::size_t>(size))) {
        return cannotRead(path);
    }
    if (bytes.size() > maxBytes) {
        return Error{kFileIoTooLarge, pathToUtf8(path) + " is too large (over " +
                                          std::to_string(maxBytes) + " bytes)"};
    }
    return bytes;
}

Result<std::string> readFilePrefix(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream in;
    if (!openForReading(path, in)) {
        return cannotRead(path);
    }
    std::string bytes;
    if (!readUpTo(in, maxBytes, bytes)) {
        return cannotRead(path);
    }
    return bytes;
}

Status writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        return Error{kFileIoCannotWrite, "Cannot create " + pathToUtf8(path)};
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return Error{kFileIoCannotWrite, "Cannot write " + pathToUtf8(path)};
    }
    return {};
}

} // namespace pilotsmith
