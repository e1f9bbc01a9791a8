#include "core/fresh_memory.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

namespace pilotsmith {
namespace {

// Mapping pages ahead of writing must never change what a buffer already holds, whatever
// its alignment and size, fresh or already written.
TEST(PrefaultForWriting, LeavesTheContentsAsTheyWere) {
    struct Case {
        std::size_t offset;
        std::size_t bytes;
    };
    const std::vector<Case> cases = {{0, 0},
                                     {0, 100},
                                     {1, kPrefaultThreshold - 1},
                                     {0, kPrefaultThreshold},
                                     {3, kPrefaultThreshold + 4097},
                                     {4095, 1 << 20},
                                     {0, 2 << 20}};
    for (const Case& c : cases) {
        std::vector<unsigned char> buffer(c.offset + c.bytes + 8192);
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            buffer[i] = static_cast<unsigned char>(i * 131 + 7);
        }
        const std::vector<unsigned char> before = buffer;
        prefaultForWriting(buffer.data() + c.offset, c.bytes);
        EXPECT_TRUE(buffer == before) << "offset " << c.offset << ", " << c.bytes << " bytes";
    }
}

} // namespace
} // namespace pilotsmith
