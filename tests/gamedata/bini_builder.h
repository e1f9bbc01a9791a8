#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pilotsmith::test {

// Builds files in the game's binary INI form, so tests can hold the same content in both
// forms without binary fixtures.
struct BiniValue {
    std::variant<bool, std::int32_t, float, std::string> value;
};

struct BiniEntry {
    std::string key;
    std::vector<BiniValue> values;
};

struct BiniSection {
    std::string name;
    std::vector<BiniEntry> entries;
};

std::string buildBini(const std::vector<BiniSection>& sections);

// The sections of a text INI file with each value typed the way the game's converter types
// it: "true"/"false" boolean, a whole number int32 (numbers up to 2^32-1 wrap, as hash codes
// do), a number with a "." float32, anything else a string.
std::vector<BiniSection> typedSectionsOfTextIni(std::string_view text);

} // namespace pilotsmith::test
