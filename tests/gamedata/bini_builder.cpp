#include "gamedata/bini_builder.h"

#include "gamedata/text_ini_parser.h"

#include <bit>
#include <charconv>
#include <map>
#include <stdexcept>

namespace pilotsmith::test {

namespace {

void put(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

class Dictionary {
public:
    std::uint32_t offsetOf(const std::string& text) {
        const auto [found, isNew] =
            offsets_.try_emplace(text, static_cast<std::uint32_t>(bytes_.size()));
        if (isNew) {
            bytes_ += text;
            bytes_ += '\0';
        }
        return found->second;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::map<std::string, std::uint32_t> offsets_;
    std::string bytes_;
};

BiniValue typedValue(const std::string& text) {
    if (text == "true" || text == "false") {
        return {text == "true"};
    }
    long long whole = 0;
    const char* end = text.data() + text.size();
    if (auto [ptr, error] = std::from_chars(text.data(), end, whole);
        error == std::errc{} && ptr == end && !text.empty() && whole >= -2147483648LL &&
        whole <= 4294967295LL) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(whole))};
    }
    float real = 0;
    if (auto [ptr, error] = std::from_chars(text.data(), end, real);
        error == std::errc{} && ptr == end && text.find('.') != std::string::npos) {
        return {real};
    }
    return {text};
}

} // namespace

std::string buildBini(const std::vector<BiniSection>& sections) {
    Dictionary dictionary;
    std::string body;
    for (const auto& section : sections) {
        put(body, dictionary.offsetOf(section.name), 2);
        put(body, static_cast<std::uint32_t>(section.entries.size()), 2);
        for (const auto& entry : section.entries) {
            put(body, dictionary.offsetOf(entry.key), 2);
            put(body, static_cast<std::uint32_t>(entry.values.size()), 1);
            for (const auto& value : entry.values) {
                const auto& held = value.value;
                if (const auto* flag = std::get_if<bool>(&held)) {
                    put(body, 0, 1);
                    put(body, *flag ? 1 : 0, 4);
                } else if (const auto* number = std::get_if<std::int32_t>(&held)) {
                    put(body, 1, 1);
                    put(body, static_cast<std::uint32_t>(*number), 4);
                } else if (const auto* real = std::get_if<float>(&held)) {
                    put(body, 2, 1);
                    put(body, std::bit_cast<std::uint32_t>(*real), 4);
                } else {
                    put(body, 3, 1);
                    put(body, dictionary.offsetOf(std::get<std::string>(held)), 4);
                }
            }
        }
    }
    std::string bytes = "BINI";
    put(bytes, 1, 4);
    put(bytes, static_cast<std::uint32_t>(12 + body.size()), 4);
    return bytes + body + dictionary.bytes();
}

std::vector<BiniSection> typedSectionsOfTextIni(std::string_view text) {
    auto document = gamedata::parseTextIni(text, "text");
    if (!document) {
        throw std::runtime_error(document.error().message);
    }
    std::vector<BiniSection> sections;
    for (const auto& section : document->sections) {
        BiniSection typed{section.name, {}};
        for (const auto& entry : section.entries) {
            BiniEntry typedEntry{entry.key, {}};
            for (const auto& value : entry.values) {
                typedEntry.values.push_back(typedValue(value));
            }
            typed.entries.push_back(std::move(typedEntry));
        }
        sections.push_back(std::move(typed));
    }
    return sections;
}

} // namespace pilotsmith::test
