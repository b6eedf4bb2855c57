#include "generator/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace vexa {
namespace {

// The generators must give these values on every machine: they are the
// published first outputs of splitmix64 from 0 and of xoshiro256** from the
// state {1, 2, 3, 4}.
TEST(SeededRandom, GivesTheReferenceValuesOfBothGenerators) {
    SplitMix64 spread(0);
    EXPECT_EQ(spread.Next(), 0xE220A8397B1DCDAFu);
    EXPECT_EQ(spread.Next(), 0x6E789E6AA1B965F4u);
    EXPECT_EQ(spread.Next(), 0x06C45D188009454Fu);

    SeededRandom random(1, 2, 3, 4);
    EXPECT_EQ(random.Next(), 11520u);
    EXPECT_EQ(random.Next(), 0u);
    EXPECT_EQ(random.Next(), 1509978240u);
    EXPECT_EQ(random.Next(), 1215971899390074240u);
}

TEST(SeededRandom, StreamsRepeatForTheSameSeedAndDifferOtherwise) {
    auto firstValues = [](std::uint64_t seed, std::uint64_t stream) {
        SeededRandom random = SeededRandom::ForStream(seed, stream);
        std::array<std::uint64_t, 4> values{};
        for (auto& value : values) value = random.Next();
        return values;
    };
    EXPECT_EQ(firstValues(7, 3), firstValues(7, 3));
    EXPECT_NE(firstValues(7, 3), firstValues(7, 4));
    EXPECT_NE(firstValues(7, 3), firstValues(8, 3));
    // Neighbouring streams are not shifted copies of each other.
    const auto stream0 = firstValues(7, 0), stream1 = firstValues(7, 1);
    for (std::uint64_t value : stream1) EXPECT_EQ(std::count(stream0.begin(), stream0.end(), value), 0);
}

TEST(SeededRandom, BelowStaysInRangeAndHitsEveryValueEvenly) {
    SeededRandom random = SeededRandom::ForStream(1, 0);
    for (int draw = 0; draw < 100; ++draw) EXPECT_EQ(random.Below(1), 0u);
    for (const std::uint32_t n : {2u, 3u, 9u, 81u}) {
        std::array<int, 81> hits{};
        const int draws = 1000 * static_cast<int>(n);
        for (int draw = 0; draw < draws; ++draw) {
            const std::uint32_t value = random.Below(n);
            ASSERT_LT(value, n);
            ++hits[value];
        }
        for (std::uint32_t value = 0; value < n; ++value) {
            EXPECT_GT(hits[value], 850) << "n " << n << " value " << value;
            EXPECT_LT(hits[value], 1150) << "n " << n << " value " << value;
        }
    }
    std::uint32_t largest = 0;
    for (int draw = 0; draw < 1000; ++draw) largest = std::max(largest, random.Below(0xFFFFFFFFu));
    EXPECT_GT(largest, 0xF0000000u);  // the whole 32-bit range is reached
}

TEST(SeededRandom, ShuffleMakesAPermutation) {
    SeededRandom random = SeededRandom::ForStream(1, 0);
    std::array<int, 81> items{};
    std::iota(items.begin(), items.end(), 0);
    random.Shuffle(items.data(), 81);
    std::array<int, 81> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    std::array<int, 81> identity{};
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(items, identity);
    // Each position takes every value over many shuffles, as it should.
    std::array<std::array<int, 4>, 4> seen{};
    for (int round = 0; round < 4000; ++round) {
        std::array<int, 4> small = {0, 1, 2, 3};
        random.Shuffle(small.data(), 4);
        for (int i = 0; i < 4; ++i) ++seen[i][small[i]];
    }
    for (const auto& position : seen) {
        for (int count : position) EXPECT_GT(count, 800);
    }
    int one = 5;
    random.Shuffle(&one, 1);
    EXPECT_EQ(one, 5);
}

}  // namespace
}  // namespace vexa
