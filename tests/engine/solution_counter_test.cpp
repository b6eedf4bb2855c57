#include "generator/solution_counter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "support/boards.h"
#include "support/grid_text.h"
#include "support/puzzle_lines.h"
#include "support/reference_solver.h"

namespace vexa {
namespace {

using testing::ToGrid;

class SolutionCounterTest : public ::testing::Test {
   protected:
    std::unique_ptr<SolutionCounter> counter = std::make_unique<SolutionCounter>();
};

// The test puzzles with their known numbers of solutions (0 to 847).
TEST_F(SolutionCounterTest, CountsAgreeWithTheKnownCounts) {
    std::ifstream in(std::string(VEXA_TEST_DATA_DIR) + "/tdoku_test_puzzles.counts");
    int puzzles = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 83 || line[0] == '#') continue;
        const int expected = std::stoi(line.substr(82));
        EXPECT_EQ(counter->Count(ToGrid(line), 1000), expected) << line;
        EXPECT_EQ(counter->Count(ToGrid(line), 2), std::min(expected, 2)) << line;
        ++puzzles;
    }
    EXPECT_EQ(puzzles, 43);
}

TEST_F(SolutionCounterTest, CountsAgreeWithPlainBacktracking) {
    for (const std::string& puzzle : testing::ReadPuzzleLines("serg_benchmark_first1000_sample.txt")) {
        const auto solutions = testing::ReferenceSolver(puzzle).Solutions(60);
        EXPECT_EQ(counter->Count(ToGrid(puzzle), 60), static_cast<int>(solutions.size())) << puzzle;
    }
    EXPECT_EQ(counter->Count(ToGrid(testing::kManySolutionsPuzzle), 5000), testing::kManySolutionsCount);
}

TEST_F(SolutionCounterTest, StopsAtTheLimit) {
    const Puzzle empty{};
    for (const int limit : {0, 1, 2, 50}) EXPECT_EQ(counter->Count(empty, limit), limit);
}

TEST_F(SolutionCounterTest, GivensThatClashOrAreNoDigitsLeaveNoSolution) {
    struct Case {
        const char* what;
        int cell;
        int value;
    };
    const Case cases[] = {
        {"the same digit twice in a row", 8, 1},
        {"the same digit twice in a column", 72, 1},
        {"the same digit twice in a box", 20, 1},
        {"a value above 9", 40, 10},
        {"a negative value", 40, -1},
    };
    for (const Case& c : cases) {
        Puzzle puzzle{};
        puzzle[0] = 1;
        puzzle[c.cell] = static_cast<std::int8_t>(c.value);
        EXPECT_EQ(counter->Count(puzzle, 2), 0) << c.what;
    }
    // Consistent givens that still leave cell 0 without a digit: 1 to 8
    // along its row, 9 below it in its box.
    Puzzle blocked{};
    for (int c = 1; c < 9; ++c) blocked[c] = static_cast<std::int8_t>(c);
    blocked[19] = 9;
    EXPECT_EQ(counter->Count(blocked, 2), 0);
}

TEST_F(SolutionCounterTest, KeepsTheSolutionItFound) {
    const std::string puzzle = testing::ReadPuzzleLines("17_clue_sample.txt").front();
    ASSERT_EQ(counter->Count(ToGrid(puzzle), 2), 1);
    const std::string expected = testing::ReferenceSolver(puzzle).AnySolution();
    EXPECT_EQ(testing::ToText(counter->lastSolution()), expected);
}

TEST_F(SolutionCounterTest, FindsAnotherSolutionOnlyWhereThereIsOne) {
    const Puzzle solved = ToGrid(testing::kSolvedGrid);
    const Puzzle twoSolutions = ToGrid(testing::TwoSolutionPuzzle());
    for (const int cell : {3 * 9 + 5, 3 * 9 + 8, 4 * 9 + 5, 4 * 9 + 8}) {
        ASSERT_TRUE(counter->HasSolutionAvoiding(twoSolutions, cell, solved[cell])) << cell;
        const Puzzle& other = counter->lastSolution();
        EXPECT_TRUE(testing::IsCompleteGrid(other));
        EXPECT_TRUE(testing::Contains(other, twoSolutions));
        EXPECT_NE(other[cell], solved[cell]);
    }
    // Outside the rectangle both solutions agree, so avoiding the digit of
    // any other cell finds nothing.
    Puzzle rectangleAndOne = twoSolutions;
    rectangleAndOne[0] = 0;
    EXPECT_FALSE(counter->HasSolutionAvoiding(rectangleAndOne, 0, solved[0]));
    for (int cell = 0; cell < kCellCount; ++cell) {
        Puzzle oneHole = solved;
        oneHole[cell] = 0;
        EXPECT_FALSE(counter->HasSolutionAvoiding(oneHole, cell, solved[cell])) << cell;
    }
}

TEST_F(SolutionCounterTest, RandomGridsAreCompleteAndFollowTheirStream) {
    Puzzle first{}, again{}, other{};
    SeededRandom random = SeededRandom::ForStream(3, 0);
    counter->RandomGrid(random, first);
    SeededRandom same = SeededRandom::ForStream(3, 0);
    counter->RandomGrid(same, again);
    counter->RandomGrid(same, other);
    EXPECT_TRUE(testing::IsCompleteGrid(first));
    EXPECT_TRUE(testing::IsCompleteGrid(other));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Not the search's first grid in plain order: random digits from the start.
    ASSERT_EQ(counter->Count(Puzzle{}, 1), 1);
    EXPECT_NE(first, counter->lastSolution());
}

}  // namespace
}  // namespace vexa
