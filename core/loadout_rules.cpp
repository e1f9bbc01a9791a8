#include "core/loadout_rules.h"

#include "core/ascii_case.h"
#include "core/file_io.h"
#include "core/text_fields.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace pilotsmith {

namespace {

constexpr std::size_t kMaxRulesFileBytes = 16u * 1024u * 1024u;

// An empty field is "not given"; anything else must be a finite number.
bool readOptionalNumber(std::string_view text, std::optional<double>& out) {
    if (text.empty()) {
        out.reset();
        return true;
    }
    out = parseFinite(text);
    return out.has_value();
}

bool readOptionalCount(std::string_view text, std::optional<long long>& out) {
    if (text.empty()) {
        out.reset();
        return true;
    }
    out = parseWhole<long long>(text);
    return out.has_value();
}

std::string numberText(const std::optional<double>& value) {
    if (!value) {
        return {};
    }
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string countText(const std::optional<long long>& value) {
    return value ? std::to_string(*value) : std::string();
}

std::string_view roleText(ItemRole role) {
    switch (role) {
    case ItemRole::nanobots:
        return "nanobots";
    case ItemRole::shieldBatteries:
        return "batteries";
    case ItemRole::ammunition:
        return "ammo";
    case ItemRole::other:
        break;
    }
    return {};
}

std::optional<ItemRole> readRole(std::string_view text) {
    for (const ItemRole role :
         {ItemRole::other, ItemRole::nanobots, ItemRole::shieldBatteries, ItemRole::ammunition}) {
        if (roleText(role) == text) {
            return role;
        }
    }
    return std::nullopt;
}

// One record line: "KIND HASH = fields". False when it does not read.
bool readRecord(std::string_view line, LoadoutRules& rules) {
    const auto equals = line.find(" = ");
    if (equals == std::string_view::npos) {
        return false;
    }
    const std::string_view head = line.substr(0, equals);
    const auto blank = head.find(' ');
    if (blank == std::string_view::npos) {
        return false;
    }
    const std::string_view kind = head.substr(0, blank);
    const auto hash = parseWhole<std::uint32_t>(head.substr(blank + 1));
    if (!hash) {
        return false;
    }
    const auto fields = splitFields(line.substr(equals + 3));
    if (kind == "ship") {
        if (fields.size() != 4 || fields[0].empty()) {
            return false;
        }
        ShipRules ship;
        ship.hash = *hash;
        ship.nickname = fields[0];
        if (!readOptionalNumber(fields[1], ship.holdSize) ||
            !readOptionalCount(fields[2], ship.nanobotLimit) ||
            !readOptionalCount(fields[3], ship.shieldBatteryLimit)) {
            return false;
        }
        if (const ShipRules* known = rules.ship(*hash)) {
            ship.hardpointGroups = known->hardpointGroups; // hardpoints listed first
        }
        rules.addShip(std::move(ship));
        return true;
    }
    if (kind == "hardpoints") {
        if (fields.size() < 2 || fields[0].empty()) {
            return false;
        }
        HardpointGroup group{std::string(fields[0]), {}};
        for (std::size_t i = 1; i < fields.size(); ++i) {
            if (fields[i].empty()) {
                return false;
            }
            group.hardpoints.emplace_back(fields[i]);
        }
        ShipRules ship;
        if (const ShipRules* known = rules.ship(*hash)) {
            ship = *known;
        } else {
            ship.hash = *hash;
        }
        ship.hardpointGroups.push_back(std::move(group));
        rules.addShip(std::move(ship));
        return true;
    }
    if (kind == "item") {
        if (fields.size() != 5 || fields[0].empty()) {
            return false;
        }
        ItemRules item;
        item.hash = *hash;
        item.nickname = fields[0];
        item.hardpointType = fields[1];
        const auto role = readRole(fields[4]);
        if (!role || !readOptionalNumber(fields[2], item.volume) ||
            !readOptionalCount(fields[3], item.ammoLimit)) {
            return false;
        }
        item.role = *role;
        rules.addItem(std::move(item));
        return true;
    }
    return false;
}

} // namespace

bool ShipRules::hasHardpoint(std::string_view hardpoint) const {
    for (const auto& group : hardpointGroups) {
        for (const auto& name : group.hardpoints) {
            if (equalsIgnoringAsciiCase(name, hardpoint)) {
                return true;
            }
        }
    }
    return false;
}

bool ShipRules::takes(std::string_view hardpointType, std::string_view hardpoint) const {
    for (const auto& group : hardpointGroups) {
        if (!equalsIgnoringAsciiCase(group.type, hardpointType)) {
            continue;
        }
        for (const auto& name : group.hardpoints) {
            if (equalsIgnoringAsciiCase(name, hardpoint)) {
                return true;
            }
        }
    }
    return false;
}

void LoadoutRules::addShip(ShipRules ship) {
    const auto [where, added] = shipIndex_.try_emplace(ship.hash, ships_.size());
    if (added) {
        ships_.push_back(std::move(ship));
    } else {
        ships_[where->second] = std::move(ship);
    }
}

void LoadoutRules::addItem(ItemRules item) {
    const auto [where, added] = itemIndex_.try_emplace(item.hash, items_.size());
    if (added) {
        items_.push_back(std::move(item));
    } else {
        items_[where->second] = std::move(item);
    }
}

const ShipRules* LoadoutRules::ship(std::uint32_t hash) const {
    const auto where = shipIndex_.find(hash);
    return where == shipIndex_.end() ? nullptr : &ships_[where->second];
}

const ItemRules* LoadoutRules::item(std::uint32_t hash) const {
    const auto where = itemIndex_.find(hash);
    return where == itemIndex_.end() ? nullptr : &items_[where->second];
}

std::string formatLoadoutRules(const LoadoutRules& rules) {
    std::string text;
    for (const auto& ship : rules.ships()) {
        const std::string hash = std::to_string(ship.hash);
        text += "ship " + hash + " = " + ship.nickname + ", " + numberText(ship.holdSize) + ", " +
                countText(ship.nanobotLimit) + ", " + countText(ship.shieldBatteryLimit) + "\r\n";
        for (const auto& group : ship.hardpointGroups) {
            text += "hardpoints " + hash + " = " + group.type;
            for (const auto& hardpoint : group.hardpoints) {
                text += ", " + hardpoint;
            }
            text += "\r\n";
        }
    }
    for (const auto& item : rules.items()) {
        text += "item " + std::to_string(item.hash) + " = " + item.nickname + ", " +
                item.hardpointType + ", " + numberText(item.volume) + ", " +
                countText(item.ammoLimit) + ", " + std::string(roleText(item.role)) + "\r\n";
    }
    return text;
}

Result<LoadoutRules> parseLoadoutRules(std::string_view bytes) {
    LoadoutRules rules;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        ++lineNumber;
        const auto end = bytes.find_first_of("\r\n");
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end);
        if (bytes.starts_with("\r\n")) {
            bytes.remove_prefix(2);
        } else if (!bytes.empty()) {
            bytes.remove_prefix(1);
        }
        if (trimBlanks(line).empty()) {
            continue;
        }
        if (!readRecord(line, rules)) {
            return Error{1, std::string(kLoadoutRulesFileName) + " line " +
                                std::to_string(lineNumber) + " cannot be read"};
        }
    }
    return rules;
}

Result<std::optional<LoadoutRules>> loadLoadoutRules(const std::filesystem::path& dataDir) {
    const auto path = dataDir / kLoadoutRulesFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return std::optional<LoadoutRules>{};
    }
    auto bytes = readFileBytes(path, kMaxRulesFileBytes);
    if (!bytes) {
        return Error{1, std::string(kLoadoutRulesFileName) +
                            " cannot be read: " + bytes.error().message};
    }
    auto rules = parseLoadoutRules(*bytes);
    if (!rules) {
        return rules.error();
    }
    return std::optional<LoadoutRules>(std::move(*rules));
}

} // namespace pilotsmith
