#pragma once

#include <string>

namespace pilotsmith {

// The width of the variable a window keeps a failure code in; it decides how a negative code
// shows. The main window keeps 16 bits (-1 shows as FFFF), the editor 32 (FFFFFFFF).
enum class ErrorNumberWidth { bits16, bits32 };

// A failure code as shown after "Error number ": upper-case hexadecimal without leading
// zeros, a negative code as its two's complement in `width` bits. A code too large for 16
// bits shows in full in either width.
std::string errorNumberText(int code, ErrorNumberWidth width);

} // namespace pilotsmith
