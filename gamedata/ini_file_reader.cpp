#include "gamedata/ini_file_reader.h"

#include "core/file_io.h"
#include "core/path_text.h"
#include "gamedata/bini_parser.h"
#include "gamedata/text_ini_parser.h"

namespace pilotsmith::gamedata {

namespace {

// The game's largest INI files are a few megabytes.
constexpr std::size_t kMaxIniBytes = 64u * 1024u * 1024u;

} // namespace

Result<IniDocument> readIniFile(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path, kMaxIniBytes);
    if (!bytes) {
        return bytes.error(); // names the file
    }
    const std::string fileName = pathToUtf8(path);
    return isBini(*bytes) ? parseBini(*bytes, fileName) : parseTextIni(*bytes, fileName);
}

} // namespace pilotsmith::gamedata
