#pragma once

#include "core/nickname_hash.h"

#include <string>
#include <string_view>
#include <vector>

namespace pilotsmith::test {

// "equip = HASH, hardpoint, 1" for an item of the unmodded game.
inline std::string equipLine(std::string_view nickname, std::string_view hardpoint) {
    return "equip = " + nicknameHashText(nickname) + ", " + std::string(hardpoint) + ", 1";
}

// "cargo = HASH, count, , , 0" for a good of the unmodded game.
inline std::string cargoLine(std::string_view nickname, long long count) {
    return "cargo = " + nicknameHashText(nickname) + ", " + std::to_string(count) + ", , , 0";
}

// A character as the unmodded game starts one: a Starflier docked at Planet Manhattan with
// the starter loadout, as decoded lines.
inline std::vector<std::string> starterCharacterLines() {
    return {
        "[Player]",
        "description = 0053007400610072007400650072",
        "tstamp = 30500000, 2937000000",
        "house = 0.91, li_n_grp",
        "house = -0.65, li_p_grp",
        "house = 0.5, li_lsf_grp",
        "money = 2000",
        "system = li01",
        "base = li01_01_base",
        "location = 2835349130",
        "ship_archetype = " + nicknameHashText("ge_fighter"),
        equipLine("ge_gf1_engine_01", ""),
        equipLine("ge_fighter_power01", ""),
        equipLine("shield01_mark01_lf", "HpShield01"),
        equipLine("li_gun01_mark01", "HpWeapon01"),
        equipLine("li_gun01_mark01", "HpWeapon02"),
        equipLine("ge_s_cm_01", "HpCM01"),
        equipLine("SmallWhite", "HpRunningLight01"),
        equipLine("ge_s_scanner_01", ""),
        equipLine("ge_s_tractor_01", ""),
        equipLine("contrail01", "HpContrail01"),
        cargoLine("ge_s_repair_01", 10),
        cargoLine("ge_s_battery_01", 10),
        cargoLine("ge_s_cm_01_ammo", 20),
        cargoLine("commodity_diamonds", 5),
        "last_base = li01_01_base",
        "visit = 2208796239, 1",
        "locked_gate = 2830511361",
        "wg = 2468014625, 1",
    };
}

} // namespace pilotsmith::test
