#include "gamedata/ini_document.h"

#include <algorithm>
#include <charconv>

namespace pilotsmith::gamedata {

std::optional<std::uint32_t> parseUnsigned32(std::string_view text) {
    long long number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (text.empty()) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    if (number < -2147483648LL || number > 4294967295LL) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(number);
}

bool isTrueValue(std::string_view text) {
    if (equalsIgnoringAsciiCase(text, "true")) {
        return true;
    }
    const auto number = parseUnsigned32(text);
    return number.has_value() && *number != 0;
}

bool IniSection::isNamed(std::string_view sectionName) const {
    return equalsIgnoringAsciiCase(name, sectionName);
}

std::optional<std::string_view> IniSection::value(std::string_view key) const {
    for (const auto& entry : entries) {
        if (equalsIgnoringAsciiCase(entry.key, key)) {
            if (entry.values.empty()) {
                return std::string_view{};
            }
            return std::string_view{entry.values.front()};
        }
    }
    return std::nullopt;
}

std::vector<const IniEntry*> IniSection::entriesNamed(std::string_view key) const {
    std::vector<const IniEntry*> found;
    for (const auto& entry : entries) {
        if (equalsIgnoringAsciiCase(entry.key, key)) {
            found.push_back(&entry);
        }
    }
    return found;
}

std::vector<const IniSection*> IniDocument::sectionsNamed(std::string_view sectionName) const {
    std::vector<const IniSection*> found;
    for (const auto& section : sections) {
        if (section.isNamed(sectionName)) {
            found.push_back(&section);
        }
    }
    return found;
}

} // namespace pilotsmith::gamedata
