#include "core/file_ops.h"

#include "core/file_io.h"
#include "core/path_text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#if defined(_WIN32)
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pilotsmith {

namespace {

Error fileError(int code, const std::string& what, const std::filesystem::path& path,
                const std::string& reason) {
    return Error{code, what + " " + pathToUtf8(path) + ": " + reason};
}

#if defined(_WIN32)

// Windows: standard streams; std::filesystem::rename replaces the target there.
class StreamFile : public WritableFile {
public:
    StreamFile(std::filesystem::path path, std::ofstream out)
        : path_(std::move(path)), out_(std::move(out)) {}

    Status write(std::string_view bytes) override {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out_) {
            return fileError(kFileCannotWrite, "cannot write", path_, "stream error");
        }
        return {};
    }
    Status sync() override {
        out_.flush();
        if (!out_) {
            return fileError(kFileCannotSync, "cannot flush", path_, "stream error");
        }
        return {};
    }
    Status close() override {
        out_.close();
        if (out_.fail()) {
            return fileError(kFileCannotWrite, "cannot close", path_, "stream error");
        }
        return {};
    }

private:
    std::filesystem::path path_;
    std::ofstream out_;
};

#else

std::string errnoText(int error) {
    return std::strerror(error);
}

class PosixFile : public WritableFile {
public:
    PosixFile(std::filesystem::path path, int descriptor)
        : path_(std::move(path)), descriptor_(descriptor) {}
    ~PosixFile() override {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    Status write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ::ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return fileError(kFileCannotWrite, "cannot write", path_, errnoText(errno));
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }
    Status sync() override {
        if (::fsync(descriptor_) != 0) {
            return fileError(kFileCannotSync, "cannot flush", path_, errnoText(errno));
        }
        return {};
    }
    Status close() override {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (descriptor >= 0 && ::close(descriptor) != 0) {
            return fileError(kFileCannotWrite, "cannot close", path_, errnoText(errno));
        }
        return {};
    }

private:
    std::filesystem::path path_;
    int descriptor_;
};

// Make a rename durable: sync the folder that holds the entry.
void syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

#endif

class RealFileOps : public FileOps {
public:
    Result<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes) override {
        auto bytes = readFileBytes(path, maxBytes);
        if (!bytes) {
            return bytes.error().code == kFileIoTooLarge
                       ? fileError(kFileTooLarge, "cannot read", path, "file too large")
                       : fileError(kFileCannotRead, "cannot read", path, "not readable");
        }
        return bytes;
    }

    bool exists(const std::filesystem::path& path) override {
        std::error_code error;
        return std::filesystem::exists(path, error);
    }

    Result<std::unique_ptr<WritableFile>> createFile(const std::filesystem::path& path) override {
#if defined(_WIN32)
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) {
            return fileError(kFileCannotCreate, "cannot create", path, "not writable");
        }
        return std::unique_ptr<WritableFile>(std::make_unique<StreamFile>(path, std::move(out)));
#else
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            return fileError(kFileCannotCreate, "cannot create", path, errnoText(errno));
        }
        return std::unique_ptr<WritableFile>(std::make_unique<PosixFile>(path, descriptor));
#endif
    }

    Status renameReplacing(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        std::error_code error;
        std::filesystem::rename(from, to, error);
        if (error) {
            return fileError(kFileCannotRename, "cannot rename " + pathToUtf8(from) + " to", to,
                             error.message());
        }
#if !defined(_WIN32)
        syncFolder(to.parent_path());
#endif
        return {};
    }

    Status copyFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
        auto bytes = readFile(from, static_cast<std::size_t>(-1));
        if (!bytes) {
            return Error{kFileCannotCopy, bytes.error().message};
        }
        auto file = createFile(to);
        if (!file) {
            return Error{kFileCannotCopy, file.error().message};
        }
        WritableFile& out = **file;
        Status step = out.write(*bytes);
        if (step) {
            step = out.sync();
        }
        const Status closed = out.close();
        if (step && !closed) {
            step = closed;
        }
        if (!step) {
            std::error_code ignored;
            std::filesystem::remove(to, ignored);
            return Error{kFileCannotCopy, step.error().message};
        }
        return {};
    }

    Status removeFile(const std::filesystem::path& path) override {
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error) {
            return fileError(kFileCannotRemove, "cannot remove", path, error.message());
        }
        return {};
    }

    Status createDirectories(const std::filesystem::path& path) override {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) {
            return fileError(kFileCannotCreateFolder, "cannot create folder", path,
                             error.message());
        }
        return {};
    }
};

} // namespace

FileOps& realFileOps() {
    static RealFileOps instance;
    return instance;
}

} // namespace pilotsmith
