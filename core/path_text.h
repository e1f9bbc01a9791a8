#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pilotsmith {

// The one place where a path becomes text and text a path. Text inside the program is UTF-8
// (text boxes, messages, console output, data files); a path holds the platform's own form
// (UTF-16 on Windows), so every crossing goes through UTF-8 explicitly. `path.string()` and
// `path(std::string)` would use the Windows code page instead, lose every character outside
// it, or throw.
std::string pathToUtf8(const std::filesystem::path& path);
std::filesystem::path pathFromUtf8(std::string_view text);

} // namespace pilotsmith
