#pragma once
// Reads the fuzz input front to back as a script of choices. Past its end every read gives
// zero, so a short input is still a complete script.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pilotsmith::fuzz {

class FuzzScript {
public:
    explicit FuzzScript(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ >= bytes_.size(); }

    std::uint8_t byte() { return atEnd() ? 0 : static_cast<std::uint8_t>(bytes_[position_++]); }

    // One of `count` choices (count > 0).
    std::size_t choice(std::size_t count) { return byte() % count; }

    // A value from `low` to `high` inclusive, from two bytes.
    int inRange(int low, int high) {
        const auto span = static_cast<unsigned>(high - low) + 1u;
        const unsigned raw = (static_cast<unsigned>(byte()) << 8) | byte();
        return low + static_cast<int>(raw % span);
    }

    // A length byte and that many bytes (fewer at the end of the input).
    std::string text() {
        const std::size_t length =
            std::min<std::size_t>(byte(), bytes_.size() - std::min(position_, bytes_.size()));
        std::string value(bytes_.substr(position_, length));
        position_ += length;
        return value;
    }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

} // namespace pilotsmith::fuzz
