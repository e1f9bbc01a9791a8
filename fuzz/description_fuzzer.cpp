// Any text as the hexadecimal value of a "description = " line: no crash, valid UTF-8 out,
// and a description written back as hexadecimal decodes to itself.
#include "core/text_encoding.h"
#include "fuzz/fuzz_check.h"
#include "selection/description_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

using namespace pilotsmith;

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Code points of valid UTF-8 text.
std::u32string codePoints(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t next = nextCharacter(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t point = lead < 0x80   ? lead
                         : lead < 0xE0 ? lead & 0x1F
                         : lead < 0xF0 ? lead & 0x0F
                                       : lead & 0x07;
        for (std::size_t j = i + 1; j < next; ++j) {
            point = (point << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        points.push_back(point);
        i = next;
    }
    return points;
}

// The game's form: UTF-16 code units as four upper-case hex digits each.
std::string toDescriptionHex(std::string_view text) {
    std::string hex;
    const auto unit = [&hex](unsigned value) {
        char digits[5];
        std::snprintf(digits, sizeof digits, "%04X", value);
        hex += digits;
    };
    for (const char32_t point : codePoints(text)) {
        if (point >= 0x10000) {
            unit(0xD800 + ((point - 0x10000) >> 10));
            unit(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            unit(point);
        }
    }
    return hex;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view hex(reinterpret_cast<const char*>(data), size);

    const std::optional<std::string> decoded = decodeDescriptionHex(hex);
    bool allHex = true;
    for (const char c : hex) {
        allHex = allHex && isHexDigit(c);
    }
    FUZZ_CHECK(decoded.has_value() == (allHex && hex.size() % 4 == 0));

    if (decoded) {
        FUZZ_CHECK(isValidUtf8(*decoded));
        FUZZ_CHECK(decodeDescriptionHex(toDescriptionHex(*decoded)) == decoded);
        // The line as the game writes it gives the same description.
        FUZZ_CHECK(descriptionFromEntry(std::string(kDescriptionKey) + std::string(hex)) ==
                   decoded);
    }

    // The input as a whole entry: the value starts two characters after the first "=".
    const std::optional<std::string> fromEntry = descriptionFromEntry(hex);
    if (fromEntry) {
        FUZZ_CHECK(isValidUtf8(*fromEntry));
    }
    return 0;
}
