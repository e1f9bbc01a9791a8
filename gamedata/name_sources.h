#pragma once

#include "core/result.h"
#include "gamedata/display_names.h"
#include "gamedata/progress.h"

#include <filesystem>
#include <vector>

namespace pilotsmith::gamedata {

// Names from a text export of the resource DLLs (see names_export_parser.h).
Result<DisplayNames> readNamesExportFile(const std::filesystem::path& path);

// Names from the string tables of the resource DLLs, DLL i giving the ids i * 65536 + local
// id. Errors name the DLL that cannot be read.
Result<DisplayNames> readResourceDllNames(const std::vector<std::filesystem::path>& dlls,
                                          const ProgressReporter& progress);

} // namespace pilotsmith::gamedata
