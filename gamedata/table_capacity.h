#pragma once

#include "core/reference_tables.h"

#include <cstddef>

namespace pilotsmith::gamedata {

// The most data lines the editor reads from a table's file (1000 or 2000).
std::size_t tableCapacity(TableKind kind);

} // namespace pilotsmith::gamedata
