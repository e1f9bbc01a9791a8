#pragma once

#include "core/result.h"
#include "gamedata/ini_document.h"

#include <filesystem>

namespace pilotsmith::gamedata {

// Read a game INI file in either form (binary when it starts with "BINI", text otherwise).
// Errors name the file.
Result<IniDocument> readIniFile(const std::filesystem::path& path);

} // namespace pilotsmith::gamedata
