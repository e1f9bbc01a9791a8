#include "cli/terminal_text.h"

#include <cstdio>

namespace pilotsmith::cli {

namespace {

std::string hexEscape(const char* form, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, form, value);
    return escaped;
}

} // namespace

std::string escapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '\t':
            out += "\\t";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        default:
            break;
        }
        if (byte < 0x20 || byte == 0x7F) {
            out += hexEscape("\\x%02x", byte);
            continue;
        }
        // U+0080..U+009F in UTF-8 (C2 80..C2 9F): terminals read some as control sequences.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                out += hexEscape("\\u%04x", next);
                ++i;
                continue;
            }
        }
        out += static_cast<char>(byte);
    }
    return out;
}

std::string quotedForMessage(std::string_view text) {
    // Built in steps: GCC 12 warns of a false overlap on the one-line concatenation.
    std::string quoted = "\"";
    quoted += escapeControlCharacters(text);
    quoted += '"';
    return quoted;
}

} // namespace pilotsmith::cli
