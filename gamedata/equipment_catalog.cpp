#include "gamedata/equipment_catalog.h"

#include <array>
#include <unordered_set>

namespace pilotsmith::gamedata {

namespace {

struct SectionKind {
    std::string_view section;
    TableKind kind;
};

// Sections that always make one kind of item.
constexpr std::array<SectionKind, 12> kFixedKinds = {{
    {"Engine", TableKind::engines},
    {"ShieldGenerator", TableKind::shields},
    {"Thruster", TableKind::thrusters},
    {"CounterMeasureDropper", TableKind::countermeasures},
    {"MineDropper", TableKind::mines},
    {"Light", TableKind::lights},
    {"Scanner", TableKind::scanners},
    {"Commodity", TableKind::cargo},
    {"Mine", TableKind::ammo},
    {"CounterMeasure", TableKind::ammo},
    {"ShieldBattery", TableKind::ammo},
    {"RepairKit", TableKind::ammo},
}};

bool requiresAmmo(const IniSection& section) {
    const auto value = section.value("requires_ammo");
    return value.has_value() && isTrueValue(*value);
}

std::unordered_set<std::string>
munitionsRequiringAmmo(const std::vector<IniDocument>& equipmentFiles) {
    std::unordered_set<std::string> munitions;
    for (const auto& document : equipmentFiles) {
        for (const auto* section : document.sectionsNamed("Munition")) {
            const auto nickname = section->value("nickname");
            if (nickname && requiresAmmo(*section)) {
                munitions.insert(asciiLowerCase(*nickname));
            }
        }
    }
    return munitions;
}

std::optional<TableKind> kindOf(const IniSection& section,
                                const std::unordered_set<std::string>& ammoMunitions) {
    for (const auto& fixed : kFixedKinds) {
        if (section.isNamed(fixed.section)) {
            return fixed.kind;
        }
    }
    if (section.isNamed("Power")) {
        return nameIdOf(section, "ids_name") ? std::optional(TableKind::powergenerators)
                                             : std::nullopt;
    }
    if (section.isNamed("Munition")) {
        return requiresAmmo(section) ? std::optional(TableKind::ammo) : std::nullopt;
    }
    if (section.isNamed("Gun")) {
        const auto projectile = section.value("projectile_archetype");
        if (projectile && ammoMunitions.contains(asciiLowerCase(*projectile))) {
            return TableKind::projectiles;
        }
        const auto hardpoint = section.value("hp_gun_type");
        if (hardpoint && startsWithIgnoringAsciiCase(*hardpoint, "hp_turret")) {
            return TableKind::turrets;
        }
        return TableKind::guns;
    }
    return std::nullopt;
}

std::optional<CatalogItem> itemOf(const IniSection& section, TableKind kind) {
    const auto nickname = section.value("nickname");
    if (!nickname || nickname->empty()) {
        return std::nullopt;
    }
    return CatalogItem{kind, std::string(*nickname), nameIdOf(section, "ids_name")};
}

} // namespace

std::optional<std::uint32_t> nameIdOf(const IniSection& section, std::string_view key) {
    const auto value = section.value(key);
    if (!value) {
        return std::nullopt;
    }
    const auto id = parseUnsigned32(*value);
    return (id && *id != 0) ? id : std::nullopt;
}

std::vector<CatalogItem> classifyEquipment(const std::vector<IniDocument>& equipmentFiles) {
    const auto ammoMunitions = munitionsRequiringAmmo(equipmentFiles);
    std::vector<CatalogItem> items;
    for (const auto& document : equipmentFiles) {
        for (const auto& section : document.sections) {
            const auto kind = kindOf(section, ammoMunitions);
            if (!kind) {
                continue;
            }
            if (auto item = itemOf(section, *kind)) {
                items.push_back(std::move(*item));
            }
        }
    }
    return items;
}

std::vector<CatalogItem> listShips(const std::vector<IniDocument>& shipFiles) {
    std::vector<CatalogItem> ships;
    for (const auto& document : shipFiles) {
        for (const auto* section : document.sectionsNamed("Ship")) {
            if (auto item = itemOf(*section, TableKind::ships)) {
                ships.push_back(std::move(*item));
            }
        }
    }
    return ships;
}

} // namespace pilotsmith::gamedata
