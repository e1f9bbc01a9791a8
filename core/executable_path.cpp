// Platform file: where the running program's executable lies.
#include "core/data_dir.h"

#include <system_error>

#if defined(_WIN32)
#include <string>
#include <windows.h>
#endif

namespace pilotsmith {

namespace {

std::filesystem::path systemExecutablePath() {
#if defined(_WIN32)
    // The name is cut off without an error when the buffer is too small: grow it until it fits.
    std::wstring buffer(MAX_PATH, L'\0');
    while (buffer.size() <= 32768) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
    return {};
#else
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
#endif
}

} // namespace

std::filesystem::path currentExecutablePath(const std::filesystem::path& fallback) {
    if (std::filesystem::path self = systemExecutablePath(); !self.empty()) {
        return self;
    }
    if (fallback.empty()) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(fallback, error);
    return error ? fallback : absolute;
}

} // namespace pilotsmith
