#include "gamedata/table_capacity.h"

namespace pilotsmith::gamedata {

std::size_t tableCapacity(TableKind kind) {
    switch (kind) {
    case TableKind::ammo:
    case TableKind::bases:
    case TableKind::cargo:
    case TableKind::countermeasures:
    case TableKind::engines:
    case TableKind::factions:
    case TableKind::scanners:
    case TableKind::ships:
    case TableKind::systems:
        return 1000;
    case TableKind::guns:
    case TableKind::mines:
    case TableKind::projectiles:
    case TableKind::lights:
    case TableKind::shields:
    case TableKind::thrusters:
    case TableKind::turrets:
    case TableKind::powergenerators:
        return 2000;
    }
    return 1000;
}

} // namespace pilotsmith::gamedata
