#pragma once

#include "gamedata/catalog_item.h"
#include "gamedata/ini_document.h"

#include <vector>

namespace pilotsmith::gamedata {

// The items of the equipment tables, in file order, sorted into kinds by their sections:
//   [Engine] engines; [Power] with a display name powergenerators (the nameless [Power]
//   sections are the cargo props of loose goods, not power plants); [ShieldGenerator]
//   shields; [Thruster] thrusters; [CounterMeasureDropper] countermeasures; [MineDropper]
//   mines; [Light] lights; [Scanner] scanners; [Commodity] cargo;
//   [Gun]: projectiles when its projectile_archetype is a munition that requires ammo
//   (missile and torpedo launchers, cruise disruptors), else turrets when its hp_gun_type
//   is a turret hardpoint (hp_turret...), else guns;
//   ammo: [Munition] with requires_ammo = true, [Mine], [CounterMeasure], [ShieldBattery],
//   [RepairKit].
// Sections without a nickname and all other sections are left out.
std::vector<CatalogItem> classifyEquipment(const std::vector<IniDocument>& equipmentFiles);

// The [Ship] sections of the ship files.
std::vector<CatalogItem> listShips(const std::vector<IniDocument>& shipFiles);

// The id of a section's display name (its `key`), none when missing, unreadable or 0.
std::optional<std::uint32_t> nameIdOf(const IniSection& section, std::string_view key);

} // namespace pilotsmith::gamedata
