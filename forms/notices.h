#pragma once

#include <string_view>

namespace pilotsmith {

// Messages of the editor that inform the user without reporting a failure. The command line
// tells them apart from error messages.
inline constexpr std::string_view kSaveToApplyNotice =
    "You must save the file now for changes to take effect.";
inline constexpr std::string_view kCargoCountClampedNotice =
    "The cargo count would exceed 32767 units, the largest count a savegame holds; 32767 is "
    "written instead.";

} // namespace pilotsmith
