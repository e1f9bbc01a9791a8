#pragma once

#include <cstddef>

namespace pilotsmith {

// Buffers at least this large come straight from the system, unmapped until first written.
inline constexpr std::size_t kPrefaultThreshold = 64 * 1024;

// Maps the pages of a freshly reserved buffer that is about to be written, in one call.
// Otherwise every page costs a page fault on its first write, and a large savegame's text,
// entries and rows fill hundreds of pages. Smaller buffers, and systems without the call,
// are left to fault as usual; the contents are never changed.
void prefaultForWriting(void* data, std::size_t bytes);

} // namespace pilotsmith
