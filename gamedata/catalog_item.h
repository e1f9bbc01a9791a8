#pragma once

#include "core/reference_tables.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pilotsmith::gamedata {

// One thing the game names by nickname, found in its INI files, before its display name is
// looked up.
struct CatalogItem {
    TableKind kind = TableKind::ammo;
    std::string nickname;                // as the INI file writes it
    std::optional<std::uint32_t> nameId; // ids_name / strid_name; none or 0 for no name
};

} // namespace pilotsmith::gamedata
