#pragma once

namespace pilotsmith {

// Registers the pictures compiled into the gui library. A static library's resources are
// not registered by themselves; safe to call more than once.
void initGuiResources();

} // namespace pilotsmith
