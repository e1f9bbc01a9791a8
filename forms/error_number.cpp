#include "forms/error_number.h"

#include <cstdint>
#include <cstdio>

namespace pilotsmith {

std::string errorNumberText(int code, ErrorNumberWidth width) {
    const bool fits16Bits = code >= INT16_MIN && code <= INT16_MAX;
    const auto value = width == ErrorNumberWidth::bits16 && fits16Bits
                           ? static_cast<std::uint32_t>(static_cast<std::uint16_t>(code))
                           : static_cast<std::uint32_t>(code);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(value));
    return digits;
}

} // namespace pilotsmith
