#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace pilotsmith {

// A failure code as shown after "Error number ": upper-case hexadecimal without leading
// zeros, a negative code as its 32-bit two's complement (-1 shows as FFFFFFFF).
inline std::string errorNumberHex32(int code) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(code)));
    return digits;
}

} // namespace pilotsmith
