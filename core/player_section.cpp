#include "core/player_section.h"

#include "core/ascii_case.h"

#include <string_view>

namespace pilotsmith {

namespace {

constexpr std::string_view kPlayerHeader = "[Player]";

bool isSectionHeader(std::string_view line) {
    return line.starts_with('[');
}

} // namespace

RowRange playerSection(const LineStore& store) {
    const std::size_t sentinel = store.sentinelIndex();
    std::size_t begin = 0;
    while (begin < sentinel && !equalsIgnoringAsciiCase(store[begin], kPlayerHeader)) {
        ++begin;
    }
    if (begin == sentinel) {
        return {0, sentinel};
    }
    std::size_t end = begin + 1;
    while (end < sentinel && !isSectionHeader(store[end])) {
        ++end;
    }
    return {begin, end};
}

} // namespace pilotsmith
