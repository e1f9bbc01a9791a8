#include "gamedata/loadout_rules_reader.h"

#include "core/nickname_hash.h"

#include <array>
#include <charconv>
#include <cmath>

namespace pilotsmith::gamedata {

namespace {

std::optional<double> numberValue(const IniSection& section, std::string_view key) {
    const auto text = section.value(key);
    if (!text) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> countValue(const IniSection& section, std::string_view key) {
    const auto value = numberValue(section, key);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<long long>(std::llround(*value));
}

ShipRules shipRulesOf(const IniSection& section, std::string_view nickname) {
    ShipRules ship;
    ship.hash = nicknameHash(nickname);
    ship.nickname = nickname;
    ship.holdSize = numberValue(section, "hold_size");
    ship.nanobotLimit = countValue(section, "nanobot_limit");
    ship.shieldBatteryLimit = countValue(section, "shield_battery_limit");
    for (const IniEntry* entry : section.entriesNamed("hp_type")) {
        if (entry->values.size() < 2 || entry->values.front().empty()) {
            continue;
        }
        HardpointGroup group{entry->values.front(), {}};
        for (std::size_t i = 1; i < entry->values.size(); ++i) {
            if (!entry->values[i].empty()) {
                group.hardpoints.push_back(entry->values[i]);
            }
        }
        if (!group.hardpoints.empty()) {
            ship.hardpointGroups.push_back(std::move(group));
        }
    }
    return ship;
}

struct FixedHardpoint {
    std::string_view section;
    std::string_view hardpointType;
};

constexpr std::array<FixedHardpoint, 3> kFixedHardpoints = {{
    {"CounterMeasureDropper", "hp_countermeasure_dropper"},
    {"Thruster", "hp_thruster"},
    {"MineDropper", "hp_mine_dropper"},
}};

struct SectionRole {
    std::string_view section;
    ItemRole role;
};

constexpr std::array<SectionRole, 5> kRoles = {{
    {"RepairKit", ItemRole::nanobots},
    {"ShieldBattery", ItemRole::shieldBatteries},
    {"Munition", ItemRole::ammunition},
    {"Mine", ItemRole::ammunition},
    {"CounterMeasure", ItemRole::ammunition},
}};

std::string hardpointTypeOf(const IniSection& section, ItemRole role) {
    if (role == ItemRole::ammunition) {
        return {};
    }
    for (const auto& fixed : kFixedHardpoints) {
        if (section.isNamed(fixed.section)) {
            return std::string(fixed.hardpointType);
        }
    }
    const auto type = section.value(section.isNamed("Gun") ? "hp_gun_type" : "hp_type");
    return type ? std::string(*type) : std::string();
}

std::optional<ItemRules> itemRulesOf(const IniSection& section, std::string_view nickname) {
    ItemRules item;
    for (const auto& known : kRoles) {
        if (section.isNamed(known.section)) {
            item.role = known.role;
        }
    }
    item.hardpointType = hardpointTypeOf(section, item.role);
    item.volume = numberValue(section, "volume");
    item.ammoLimit = countValue(section, "ammo_limit");
    if (item.hardpointType.empty() && !item.volume && !item.ammoLimit &&
        item.role == ItemRole::other) {
        return std::nullopt;
    }
    item.hash = nicknameHash(nickname);
    item.nickname = nickname;
    return item;
}

} // namespace

LoadoutRules readLoadoutRules(const std::vector<IniDocument>& equipmentFiles,
                              const std::vector<IniDocument>& shipFiles) {
    LoadoutRules rules;
    for (const auto& document : shipFiles) {
        for (const auto* section : document.sectionsNamed("Ship")) {
            const auto nickname = section->value("nickname");
            if (nickname && !nickname->empty() && !rules.ship(nicknameHash(*nickname))) {
                rules.addShip(shipRulesOf(*section, *nickname));
            }
        }
    }
    for (const auto& document : equipmentFiles) {
        for (const auto& section : document.sections) {
            const auto nickname = section.value("nickname");
            if (!nickname || nickname->empty() || rules.item(nicknameHash(*nickname))) {
                continue;
            }
            if (auto item = itemRulesOf(section, *nickname)) {
                rules.addItem(std::move(*item));
            }
        }
    }
    return rules;
}

} // namespace pilotsmith::gamedata
