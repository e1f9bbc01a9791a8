#pragma once
// A small, complete data folder for the editor fuzzer; seed savegames refer to its codes.

#include <array>
#include <string_view>
#include <utility>

namespace pilotsmith::fuzz {

// File name and content of each of the eighteen data files.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kGameDataFiles = {{
    {"GAMEDATA_ammo.txt", "2460000001 = missile01_ammo, Stalker Ammo\r\n"},
    {"GAMEDATA_bases.txt", "li01_01_base = Planet Manhattan\r\nli01_02_base = Fort Bush\r\n"
                           "li02_01_base = Los Angeles\r\nbr01_01_base = Planet New London\r\n"},
    {"GAMEDATA_cargo.txt", "2460000101 = commodity_gold, Gold\r\n"
                           "2460000102 = commodity_water, Water\r\n"},
    {"GAMEDATA_countermeasures.txt", "2460000201 = ge_s_cm_01, Dropper\r\n"},
    {"GAMEDATA_engines.txt", "2460000301 = ge_le_engine_01, Starflier Engine\r\n"
                             "2460000302 = li_engine_02, Patriot Engine\r\n"},
    {"GAMEDATA_factions.txt", "li_n_grp = Liberty Navy\r\nli_p_grp = Liberty Police\r\n"
                              "fc_x_grp = Xenos\r\n"},
    {"GAMEDATA_guns.txt", "2460000401 = li_gun01_mark01, Justice Mk I\r\n"
                          "2460000402 = li_gun01_mark02, Justice Mk II\r\n"},
    {"GAMEDATA_mines.txt", "2460000501 = mine01_mark01, Seeker Mine\r\n"},
    {"GAMEDATA_projectiles.txt", "2460000601 = missile01_mark01, Stalker Missile\r\n"},
    {"GAMEDATA_lights.txt", "2460000701 = light_running, Running Light\r\n"},
    {"GAMEDATA_scanners.txt", "2460000801 = ge_s_scanner_01, Basic Scanner\r\n"},
    {"GAMEDATA_shields.txt", "2460000901 = ge_s_shield_01, Basic Shield\r\n"
                             "2460000902 = li_shield_02, Advanced Shield\r\n"},
    {"GAMEDATA_ships.txt", "2151746432 = ge_fighter, Starflier\r\n"
                           "2650442112 = li_fighter, Patriot\r\n"
                           "3074863431 = li_elite, Defender\r\n"},
    {"GAMEDATA_systems.txt", "li01 = New York\r\nli02 = California\r\nbr01 = New London\r\n"},
    {"GAMEDATA_thrusters.txt", "2460001001 = ge_s_thruster_01, Basic Thruster\r\n"},
    {"GAMEDATA_turrets.txt", "2460001101 = turret01_mark01, Flak Turret\r\n"},
    {"GAMEDATA_powergenerators.txt", "2460001201 = ge_s_powerplant_01, Power Plant\r\n"
                                     "2460001202 = li_powerplant_02, Liberty Power Plant\r\n"},
    {"GAMEDATA_mapinfo.txt", "visit = 100, 1\r\nvisit = 200, 1\r\nvisit = 300, 1"},
}};

} // namespace pilotsmith::fuzz
