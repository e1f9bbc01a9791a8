#pragma once

#include "core/result.h"
#include "gamedata/ini_document.h"

#include <string_view>

namespace pilotsmith::gamedata {

// Parse the text form of a game INI file: "[Section]" headers, "key = value, value" lines,
// ";" comments to the end of a line. Lines end at LF, CR LF or CR. Lines before the first
// section are ignored, as the game does. A section header without "]" (a commented-out one
// such as "[;Display]") is passed over with its lines, as the game does, and noted in the
// document's notes with the file and the line.
Result<IniDocument> parseTextIni(std::string_view bytes, std::string_view fileName);

// Blanks around INI values: ASCII white space, NUL, and the no-break space (0xA0) of the
// game's 8-bit code page, which some of the game's own files carry after numbers.
std::string_view trimIniBlanks(std::string_view text);

} // namespace pilotsmith::gamedata
