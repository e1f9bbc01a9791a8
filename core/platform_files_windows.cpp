// Windows side of the platform file calls, through the C runtime's descriptors. A first
// version: CREATE_NEW, ReplaceFileW and LockFileEx can take the place of these calls.
#include "core/platform_files.h"

#if defined(_WIN32)

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace pilotsmith::platform {

namespace {

Error systemError(int error) {
    return Error{error == EEXIST ? kSystemEntryExists : kSystemFailed, std::strerror(error)};
}

int descriptorOf(const NativeFile& file) {
    return static_cast<int>(file.handle());
}

} // namespace

NativeFile::~NativeFile() {
    if (isOpen()) {
        ::_close(static_cast<int>(handle_));
    }
}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
    if (this != &other) {
        if (isOpen()) {
            ::_close(static_cast<int>(handle_));
        }
        handle_ = other.release();
    }
    return *this;
}

Result<EntryInfo> inspectEntry(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return EntryInfo{};
    }
    if (error) {
        return Error{kSystemFailed, error.message()};
    }
    EntryInfo info;
    info.kind = status.type() == std::filesystem::file_type::regular     ? EntryKind::regularFile
                : status.type() == std::filesystem::file_type::directory ? EntryKind::folder
                                                                         : EntryKind::other;
    info.permissions = static_cast<std::uint32_t>(status.permissions()) & 07777u;
    info.writable = (status.permissions() & std::filesystem::perms::owner_write) !=
                    std::filesystem::perms::none;
    return info;
}

Result<NativeFile> createNewFile(const std::filesystem::path& path) {
    const int descriptor =
        ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        return systemError(errno);
    }
    return NativeFile(descriptor);
}

Result<NativeFile> openRegularFileForReading(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!error && status.type() != std::filesystem::file_type::regular) {
        return Error{kSystemNotRegularFile, status.type() == std::filesystem::file_type::directory
                                                ? "is a folder"
                                                : "not a regular file"};
    }
    const int descriptor = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        return systemError(errno);
    }
    return NativeFile(descriptor);
}

Result<std::uint64_t> fileSize(const NativeFile& file) {
    struct _stati64 status {};
    if (::_fstati64(descriptorOf(file), &status) != 0) {
        return systemError(errno);
    }
    return static_cast<std::uint64_t>(status.st_size);
}

Result<std::size_t> readSome(NativeFile& file, char* buffer, std::size_t size) {
    const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    const int got = ::_read(descriptorOf(file), buffer, chunk);
    if (got < 0) {
        return systemError(errno);
    }
    return static_cast<std::size_t>(got);
}

Status writeAll(NativeFile& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const unsigned chunk =
            bytes.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(bytes.size());
        const int written = ::_write(descriptorOf(file), bytes.data(), chunk);
        if (written < 0) {
            return systemError(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

Status flushToDisk(NativeFile& file) {
    if (::_commit(descriptorOf(file)) != 0) { // FlushFileBuffers
        return systemError(errno);
    }
    return {};
}

Status closeFile(NativeFile& file) {
    const int descriptor = static_cast<int>(file.release());
    if (descriptor >= 0 && ::_close(descriptor) != 0) {
        return systemError(errno);
    }
    return {};
}

Status copyOwnerAndPermissions(NativeFile& /*file*/, const EntryInfo& /*like*/) {
    return {}; // files inherit the folder's access rules here
}

Status renameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        return Error{kSystemFailed, error.message()};
    }
    return {};
}

Status renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error))) {
        return Error{kSystemEntryExists, std::strerror(EEXIST)};
    }
    if (::_wrename(from.c_str(), to.c_str()) != 0) { // never replaces an existing file
        return systemError(errno);
    }
    return {};
}

Result<HeldFileLock> tryLockFile(const std::filesystem::path& lockFile) {
    // Opened without sharing: a second open fails while this one lasts.
    const int descriptor = ::_wsopen(lockFile.c_str(), _O_RDWR | _O_CREAT | _O_BINARY, _SH_DENYRW,
                                     _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        if (errno == EACCES) {
            return Error{kSystemBusy, "held by another save"};
        }
        return systemError(errno);
    }
    return HeldFileLock(NativeFile(descriptor));
}

} // namespace pilotsmith::platform

#endif
