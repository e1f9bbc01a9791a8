// Platform file: the Windows shell's known folders.
#include "core/shell_folders.h"

#if defined(_WIN32)
// clang-format off
#include <windows.h> // before the shell headers, which rely on its macros
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on
#endif

namespace pilotsmith {

std::optional<std::filesystem::path> shellDocumentsFolder() {
#if defined(_WIN32)
    PWSTR folder = nullptr;
    const HRESULT result =
        SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &folder);
    std::optional<std::filesystem::path> documents;
    if (SUCCEEDED(result) && folder != nullptr && *folder != L'\0') {
        documents = std::filesystem::path(folder);
    }
    CoTaskMemFree(folder);
    return documents;
#else
    return std::nullopt;
#endif
}

} // namespace pilotsmith
