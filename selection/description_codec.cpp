#include "selection/description_codec.h"

#include <cstdint>
#include <vector>

namespace pilotsmith {

namespace {

std::optional<unsigned> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

std::optional<std::uint16_t> codeUnitAt(std::string_view hexText, std::size_t offset) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto digit = hexDigitValue(hexText[offset + i]);
        if (!digit) {
            return std::nullopt;
        }
        value = value * 16 + *digit;
    }
    return static_cast<std::uint16_t>(value);
}

bool isHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

void appendUtf8(std::string& out, std::uint32_t codePoint) {
    const auto byte = [&out](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::optional<std::string> decodeDescriptionHex(std::string_view hexText) {
    if (hexText.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint16_t> units;
    units.reserve(hexText.size() / 4);
    for (std::size_t offset = 0; offset < hexText.size(); offset += 4) {
        const auto unit = codeUnitAt(hexText, offset);
        if (!unit) {
            return std::nullopt;
        }
        units.push_back(*unit);
    }

    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            const std::uint32_t low = units[++i];
            appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(text, kReplacementCharacter);
        } else {
            appendUtf8(text, unit);
        }
    }
    return text;
}

std::optional<std::string> descriptionFromEntry(std::string_view entry) {
    const auto equals = entry.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const auto valueStart = equals + 2;
    const auto value = valueStart < entry.size() ? entry.substr(valueStart) : std::string_view();
    return decodeDescriptionHex(value);
}

} // namespace pilotsmith
