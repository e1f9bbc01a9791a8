// Any bytes given to the reader of the game's binary INI files: no crash, and a file it
// refuses is named in the error.
#include "fuzz/fuzz_check.h"
#include "gamedata/bini_parser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace pilotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view fileName = "fuzz_equip.ini";

    const auto document = gamedata::parseBini(bytes, fileName);
    if (!document) {
        FUZZ_CHECK(document.error().message.find(fileName) != std::string::npos);
        return 0;
    }
    FUZZ_CHECK(gamedata::isBini(bytes));
    // Sections and values are read through the same lookups the generator uses.
    for (const auto& section : document->sections) {
        for (const auto& entry : section.entries) {
            const auto first = section.value(entry.key);
            FUZZ_CHECK(first.has_value() ||
                       section.entriesNamed(entry.key).front()->values.empty());
        }
    }
    return 0;
}
