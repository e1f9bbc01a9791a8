#pragma once

#include "core/loadout_rules.h"
#include "gamedata/ini_document.h"

#include <vector>

namespace pilotsmith::gamedata {

// The loadout rules the game's own files state:
//   ships ([Ship]): hold_size, nanobot_limit, shield_battery_limit and every
//     "hp_type = TYPE, Hardpoint, ..." line;
//   items: the hardpoint type they mount on ([Gun] its hp_gun_type; [CounterMeasureDropper],
//     [Thruster] and [MineDropper] always hp_countermeasure_dropper, hp_thruster and
//     hp_mine_dropper; other equipment its hp_type), their cargo volume and ammo_limit, and
//     whether they are nanobots ([RepairKit]), shield batteries ([ShieldBattery]) or
//     ammunition ([Munition], [Mine], [CounterMeasure]). Ammunition is carried, never mounted,
//     so its hp_type is not a mounting rule and is left out.
// Sections without a nickname, and items that state none of these, are left out.
LoadoutRules readLoadoutRules(const std::vector<IniDocument>& equipmentFiles,
                              const std::vector<IniDocument>& shipFiles);

} // namespace pilotsmith::gamedata
