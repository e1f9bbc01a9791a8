#include "selection/description_codec.h"

#include "core/text_encoding.h"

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

    return utf16ToUtf8(units);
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
