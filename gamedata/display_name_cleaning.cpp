#include "gamedata/display_name_cleaning.h"

#include "core/text_encoding.h"

namespace pilotsmith::gamedata {

namespace {

bool isBreakOrControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

} // namespace

std::string cleanDisplayName(std::string_view text) {
    std::string clean;
    bool pendingBlank = false;
    std::size_t position = 0;
    while (position < text.size()) {
        char32_t codePoint = 0;
        std::size_t length = decodeUtf8Character(text, position, codePoint);
        if (length == 0) {
            codePoint = windows1252Character(static_cast<unsigned char>(text[position]));
            length = 1;
        }
        position += length;
        if (codePoint == ' ' || isBreakOrControl(codePoint)) {
            pendingBlank = !clean.empty();
            continue;
        }
        if (pendingBlank) {
            clean += ' ';
            pendingBlank = false;
        }
        appendUtf8(clean, codePoint);
    }
    return clean;
}

} // namespace pilotsmith::gamedata
