#pragma once

#include <filesystem>
#include <optional>

namespace pilotsmith {

// The user's Documents folder as the Windows shell knows it (FOLDERID_Documents, which follows
// a redirection to OneDrive or a network share). None where there is no such shell folder:
// on other systems, or when the shell cannot tell.
std::optional<std::filesystem::path> shellDocumentsFolder();

} // namespace pilotsmith
