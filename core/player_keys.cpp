#include "core/player_keys.h"

#include "core/number_text.h"

namespace pilotsmith::keys {

namespace {

// Character 19 (1-based) of an equip or cargo line: what follows the hash code.
constexpr std::size_t kAfterHashCode = 18;
// Character 20 and 21 (1-based) of a cargo line: where a count change and a count begin.
constexpr std::size_t kCountChangeStart = 19;
constexpr std::size_t kCountStart = 20;

// The text from `position` on, or "" when the line is shorter.
std::string_view from(std::string_view line, std::size_t position) {
    return position < line.size() ? line.substr(position) : std::string_view();
}

std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string joined(std::string_view key, std::string_view value) {
    std::string line(key);
    line += value;
    return line;
}

} // namespace

std::string valueOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    return std::string(from(line, equals + 2));
}

std::string hashTextOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    return std::string(from(line, equals + 2).substr(0, kHashCodeLength));
}

bool cargoCountText(std::string_view line, std::string& count) {
    if (line.size() <= kCountStart) {
        return false;
    }
    const std::size_t comma = line.find(',', kCountStart);
    if (comma == std::string_view::npos) {
        return false;
    }
    count = std::string(line.substr(kCountStart, comma - kCountStart));
    return true;
}

std::string houseNickname(std::string_view line) {
    // With no comma at all, the nickname starts at the line's second character.
    const std::size_t comma = line.find(',');
    const std::size_t start = comma == std::string_view::npos ? 1 : comma + 2;
    return std::string(trimBlanks(from(line, start)));
}

double houseReputation(std::string_view line) {
    return readNumber(valueOf(line));
}

std::string houseLine(double reputation, std::string_view nickname) {
    return joined(house, formatReputation(reputation) + ", " + std::string(nickname));
}

std::string moneyLine(std::string_view amountText) {
    return joined(money, amountText);
}
std::string systemLine(std::string_view systemKey) {
    return joined(system, systemKey);
}
std::string baseLine(std::string_view baseKey) {
    return joined(base, baseKey);
}
std::string shipLine(std::string_view shipHash) {
    return joined(shipArchetype, shipHash);
}

std::string equipReplacement(std::string_view oldLine, std::string_view newHash) {
    return joined(equip, newHash) + std::string(from(oldLine, kAfterHashCode));
}

std::string insertedEquipLine(std::string_view hash) {
    return joined(equip, hash) + ", , 1";
}

std::string newCargoLine(std::string_view hash, long count) {
    return joined(cargo, hash) + ", " + std::to_string(count) + ", , , 0";
}

std::string cargoCountChange(std::string_view oldLine, long count) {
    const std::size_t comma = oldLine.size() > kCountChangeStart
                                  ? oldLine.find(',', kCountChangeStart)
                                  : std::string_view::npos;
    if (comma == std::string_view::npos) {
        // Nothing after the count to keep: write the line's key and hash code anew.
        return std::string(oldLine.substr(0, kAfterHashCode)) + ", " + std::to_string(count);
    }
    return std::string(oldLine.substr(0, kCountStart)) + std::to_string(count) +
           std::string(oldLine.substr(comma));
}

} // namespace pilotsmith::keys
