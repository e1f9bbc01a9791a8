// Any bytes given to the reader of the string tables of the game's resource DLLs: no crash,
// a refused file is named in the error, and every string read is valid UTF-8.
#include "core/text_encoding.h"
#include "fuzz/fuzz_check.h"
#include "gamedata/string_table_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace pilotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view fileName = "fuzz_resources.dll";

    const auto strings = gamedata::readStringTables(bytes, fileName);
    if (!strings) {
        FUZZ_CHECK(strings.error().message.find(fileName) != std::string::npos);
        return 0;
    }
    for (const auto& [id, text] : *strings) {
        FUZZ_CHECK(!text.empty());
        FUZZ_CHECK(isValidUtf8(text));
    }
    return 0;
}
