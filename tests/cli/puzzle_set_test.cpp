// The packed store of a run's puzzles gives back exactly what was put in.
#include <gtest/gtest.h>

#include <random>

#include "cli/puzzle_input.h"

namespace vexa::cli {
namespace {

TEST(PuzzleSet, GivesBackEveryPuzzleInOrder) {
    std::mt19937 random(5);
    std::vector<Puzzle> added;
    PuzzleSet set;
    for (int n = 0; n < 300; ++n) {
        Puzzle puzzle;
        // Mostly text puzzles (0..9), now and then a puzzle file with any byte.
        const bool anyByte = n % 7 == 3;
        for (auto& v : puzzle.values) {
            v = static_cast<std::int8_t>(anyByte ? std::uniform_int_distribution<int>(-128, 127)(random)
                                                 : std::uniform_int_distribution<int>(0, 9)(random));
        }
        puzzle.line = anyByte ? 0 : static_cast<std::uint32_t>(n + 1);
        puzzle.source = static_cast<std::uint32_t>(n % 3);
        set.Add(puzzle);
        added.push_back(puzzle);
    }
    ASSERT_EQ(set.size(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE("puzzle " + std::to_string(i));
        const Puzzle back = set[i];
        EXPECT_EQ(back.values, added[i].values);
        EXPECT_EQ(back.line, added[i].line);
        EXPECT_EQ(back.source, added[i].source);
    }
}

TEST(PuzzleSet, EdgeValuesSurvive) {
    PuzzleSet set;
    Puzzle nines;
    nines.values.fill(9);
    Puzzle justOutside = nines;
    justOutside.values[80] = 10;  // one cell outside 0..9: kept whole
    Puzzle negative = nines;
    negative.values[0] = -1;
    for (const Puzzle& puzzle : {nines, justOutside, negative}) set.Add(puzzle);
    EXPECT_EQ(set[0].values, nines.values);
    EXPECT_EQ(set[1].values, justOutside.values);
    EXPECT_EQ(set[2].values, negative.values);
}

}  // namespace
}  // namespace vexa::cli
