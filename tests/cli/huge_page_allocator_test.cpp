// Storage from the huge-page allocator holds what is put in, across the
// step from heap storage to mapped storage as a vector grows, and mapped
// storage starts on a huge page.
#include "cli/huge_page_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vexa::cli {
namespace {

using HugeVector = std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>>;

TEST(HugePageAllocator, AVectorGrowingPastAHugePageKeepsItsElements) {
    constexpr std::uint32_t kCount = 3'000'000;  // 12 MB, through several reallocations
    HugeVector values;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        values.push_back(i * 2654435761u);
        if (i == 1000) {
            // Still small: heap storage, as any vector's.
            EXPECT_LT(values.capacity() * sizeof(std::uint32_t), kHugePageBytes);
        }
    }
    ASSERT_GE(values.capacity() * sizeof(std::uint32_t), kHugePageBytes);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % kHugePageBytes, 0u);
    for (std::uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(values[i], i * 2654435761u) << i;

    // Copies and a shrink to fit move between the two kinds of storage.
    HugeVector copy = values;
    copy.resize(10);
    copy.shrink_to_fit();
    EXPECT_EQ(copy, HugeVector(values.begin(), values.begin() + 10));
}

TEST(HugePageAllocator, SizesJustAroundAHugePage) {
    for (const std::size_t bytes : {kHugePageBytes - 4, kHugePageBytes, kHugePageBytes + 4}) {
        SCOPED_TRACE(bytes);
        HugeVector values(bytes / sizeof(std::uint32_t), 7u);
        values.back() = 9u;  // the last element is inside the storage
        EXPECT_EQ(values.front(), 7u);
        EXPECT_EQ(values.back(), 9u);
    }
}

}  // namespace
}  // namespace vexa::cli
