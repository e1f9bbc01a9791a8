#pragma once

#include "core/result.h"
#include "gamedata/display_names.h"

#include <string_view>

namespace pilotsmith::gamedata {

// Parse a text export of the resource DLLs' strings: blocks of a global id, "NAME" or
// "INFOCARD", the text, and an empty line. Only NAME blocks are kept. A text that runs over
// several lines is joined with blanks. A block that does not start with a number followed
// by NAME or INFOCARD gives an error naming the file and the line.
Result<DisplayNames> parseNamesExport(std::string_view text, std::string_view fileName);

} // namespace pilotsmith::gamedata
