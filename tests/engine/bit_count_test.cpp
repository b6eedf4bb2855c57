#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "board/candidate_mask.h"

namespace vexa {
namespace {

static_assert(BitCount(kAllDigitsMask) == 9, "usable where a constant is needed");

// Every mask of 16 bits (the digit masks and the sets of a row), then the
// edges of a 32-bit word (the cell words of a band fill 27 bits).
TEST(BitCountTest, CountsEveryBitOfEverySixteenBitMaskAndOfWholeWords) {
    for (std::uint32_t mask = 0; mask <= 0xFFFF; ++mask)
        ASSERT_EQ(BitCount(mask), std::popcount(mask)) << mask;
    const struct {
        std::uint32_t bits;
        int count;
    } words[] = {
        {0x07FFFFFFu, 27}, {0x80000000u, 1}, {0xFFFFFFFFu, 32}, {0x80000001u, 2},
        {0xAAAAAAAAu, 16}, {0x00010000u, 1}, {0xFFFF0000u, 16}, {0x12345678u, 13},
    };
    for (const auto& word : words) EXPECT_EQ(BitCount(word.bits), word.count) << std::hex << word.bits;
}

}  // namespace
}  // namespace vexa
