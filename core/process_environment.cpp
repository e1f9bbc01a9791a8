// Platform file: reading the process environment.
#include "core/process_environment.h"

#include "core/path_text.h"

#include <cstdlib>

namespace pilotsmith {

std::optional<std::string> environmentVariable(std::string_view name) {
#if defined(_WIN32)
    const wchar_t* value = ::_wgetenv(pathFromUtf8(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return pathToUtf8(std::filesystem::path(value));
#else
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
#endif
}

} // namespace pilotsmith
