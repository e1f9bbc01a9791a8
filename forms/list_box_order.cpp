#include "forms/list_box_order.h"

#include "core/ascii_case.h"

#include <algorithm>

namespace pilotsmith {

namespace {

unsigned char folded(char c) {
    return static_cast<unsigned char>(asciiLower(c));
}

} // namespace

bool listBoxLess(std::string_view left, std::string_view right) {
    const auto mismatch = std::mismatch(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) { return folded(a) == folded(b); });
    if (mismatch.first != left.end() && mismatch.second != right.end()) {
        return folded(*mismatch.first) < folded(*mismatch.second);
    }
    if (left.size() != right.size()) {
        return left.size() < right.size();
    }
    return left < right;
}

} // namespace pilotsmith
