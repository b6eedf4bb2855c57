// DigitBands, the state the search walks: how it starts from a board, and
// that choosing and narrowing keep exactly the solutions. A plain walk over
// it (lowest open cell, digits ascending) must reach the solutions that
// backtracking over the cells finds, each once and in the same order.
#include "search/digit_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <vector>

#include "support/boards.h"
#include "support/reference_solver.h"

namespace vexa {
namespace {

using testing::BoardWithGivens;
using testing::ReferenceSolver;

constexpr unsigned kAllDigits = 0x1FF;  // DigitsOf: bit d - 1 for digit d

std::string ValuesOf(const Board& board) {
    std::string grid;
    for (const Cell& cell : board.cells) grid += static_cast<char>('0' + cell.value);
    return grid;
}

// The grid as `state` holds it once every cell is settled.
std::string SolutionOf(const DigitBands& state) {
    Board board;
    state.WriteSolution(board);
    return ValuesOf(board);
}

// Board and reference solver alike: the givens, and the candidates of the
// open cells.
ReferenceSolver SolverFor(const Board& board) {
    std::string givens(81, '.');
    ReferenceSolver::AllowedDigits allowed{};
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        if (cell.given) givens[k] = static_cast<char>('0' + cell.value);
        for (int d = 1; d <= 9; ++d) allowed[k] |= IsCandidate(cell, d) ? 1u << d : 0u;
    }
    return ReferenceSolver(givens, allowed);
}

// Walks every choice, lowest open cell first and digits ascending, as the
// search does. `agreeing` holds the expected solutions that agree with the
// choices made so far: each of their digits must still be open in the
// state, and a choice may be refused only when none of them takes it.
// Narrowing may drop no solution, even one the walk would find again later.
struct Walk {
    std::vector<std::string> reached;
    int states = 0;
    int refused = 0;  // choices Choose turned down

    void ExpectNothingLost(const DigitBands& state, const std::vector<const std::string*>& agreeing) {
        ++states;
        for (const std::string* solution : agreeing) {
            for (int k = 0; k < kCellCount; ++k) {
                ASSERT_TRUE(state.DigitsOf(k) >> ((*solution)[k] - '1') & 1u)
                    << "cell " << k << " lost digit " << (*solution)[k] << " of " << *solution;
            }
        }
    }

    void From(const DigitBands& state, const std::vector<const std::string*>& agreeing) {
        ExpectNothingLost(state, agreeing);
        if (::testing::Test::HasFatalFailure()) return;
        const int k = state.LowestOpenCell();
        if (k < 0) {
            reached.push_back(SolutionOf(state));
            return;
        }
        const unsigned digits = state.DigitsOf(k);
        ASSERT_NE(digits, 0u) << "open cell " << k << " without a digit in a state that was not refused";
        for (int d = 1; d <= 9; ++d) {
            if (!(digits >> (d - 1) & 1u)) continue;
            std::vector<const std::string*> below;
            for (const std::string* solution : agreeing) {
                if ((*solution)[k] - '0' == d) below.push_back(solution);
            }
            DigitBands next = state;
            if (next.Choose(k, d)) {
                EXPECT_EQ(next.DigitsOf(k), 1u << (d - 1));
                From(next, below);
            } else {
                ++refused;
                ASSERT_TRUE(below.empty())
                    << "choosing " << d << " in cell " << k << " lost " << *below.front();
            }
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
};

// Every solution the walk over DigitBands reaches, in order; none when
// Start refuses the board.
Walk WalkAll(const Board& board, const std::vector<std::string>& expected) {
    std::vector<const std::string*> all;
    for (const std::string& solution : expected) all.push_back(&solution);
    DigitBands start;
    Walk walk;
    if (start.Start(board)) {
        walk.From(start, all);
    } else {
        EXPECT_TRUE(expected.empty()) << "Start refused a board with " << expected.size() << " solutions";
    }
    return walk;
}

TEST(DigitBands, ASolvedBoardIsSettledAtTheStart) {
    Board board = BoardWithGivens(testing::kSolvedGrid);
    // A given keeps its value whatever its flags say.
    for (Cell& cell : board.cells) cell.excluded.fill(1);
    DigitBands state;
    ASSERT_TRUE(state.Start(board));
    EXPECT_EQ(state.LowestOpenCell(), -1);
    for (int k = 0; k < kCellCount; ++k) {
        EXPECT_EQ(state.DigitsOf(k), 1u << (testing::kSolvedGrid[k] - '1')) << "cell " << k;
    }
    EXPECT_EQ(SolutionOf(state), testing::kSolvedGrid);
}

TEST(DigitBands, AnEmptyBoardLeavesEveryDigitOpen) {
    DigitBands state;
    ASSERT_TRUE(state.Start(Board{}));
    EXPECT_EQ(state.LowestOpenCell(), 0);
    for (int k = 0; k < kCellCount; ++k) EXPECT_EQ(state.DigitsOf(k), kAllDigits) << "cell " << k;
    // The first row of the smallest solution: each choice settles one cell
    // and leaves the next open.
    const std::string first = ReferenceSolver(std::string(81, '.')).Solutions(1).front();
    for (int c = 0; c < 8; ++c) {
        ASSERT_EQ(state.LowestOpenCell(), c);
        ASSERT_TRUE(state.Choose(c, first[c] - '0'));
    }
    // The row's last digit is left alone in its last cell, which settles.
    EXPECT_EQ(state.DigitsOf(8), 1u << (first[8] - '1'));
    EXPECT_EQ(state.LowestOpenCell(), 9);
    EXPECT_EQ(state.DigitsOf(9) >> (first[9] - '1') & 1u, 1u);
}

TEST(DigitBands, TheTwoSolutionPuzzleOpensOneCellToBothDigits) {
    const Board board = BoardWithGivens(testing::TwoSolutionPuzzle());
    DigitBands state;
    ASSERT_TRUE(state.Start(board));
    ASSERT_EQ(state.LowestOpenCell(), 3 * 9 + 5);
    ASSERT_EQ(state.DigitsOf(3 * 9 + 5), 1u << 0 | 1u << 2);  // 1 or 3
    std::string greater(testing::kSolvedGrid);
    std::swap(greater[3 * 9 + 5], greater[3 * 9 + 8]);
    std::swap(greater[4 * 9 + 5], greater[4 * 9 + 8]);
    for (const auto& [digit, solution] : {std::pair{1, std::string(testing::kSolvedGrid)}, {3, greater}}) {
        DigitBands next = state;
        ASSERT_TRUE(next.Choose(3 * 9 + 5, digit));
        EXPECT_EQ(next.LowestOpenCell(), -1) << "one choice settles the other three cells";
        EXPECT_EQ(SolutionOf(next), solution);
    }
}

TEST(DigitBands, ABoardWithoutSolutionIsRefusedAtTheStart) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> givens;  // (cell, value) on an empty board
        int closedCell;                           // an open cell left without candidates, or -1
    };
    const Case cases[] = {
        {"a digit twice in a row", {{0, 5}, {8, 5}}, -1},
        {"a digit twice in a column", {{4, 7}, {76, 7}}, -1},
        {"a digit twice in a box", {{30, 2}, {50, 2}}, -1},
        {"a given outside the digits", {{40, 10}}, -1},
        {"a given 0", {{40, 0}}, -1},
        {"an open cell without candidates", {}, 17},
        // Row 0 holds 1..8 in columns 0..7, and column 8 holds 9 below.
        {"the last digit of a row taken by its column",
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {9 * 5 + 8, 9}},
         -1},
    };
    for (const Case& c : cases) {
        Board board;
        for (const auto& [k, value] : c.givens) {
            board.cells[k].given = 1;
            board.cells[k].value = value;
        }
        if (c.closedCell >= 0) board.cells[c.closedCell].excluded.fill(1);
        DigitBands state;
        EXPECT_FALSE(state.Start(board)) << c.what;
    }
}

TEST(DigitBands, NarrowingSettlesWhatTheFlagsForce) {
    // The two solutions tell cell 32 apart by 1 or 3, and cell 35 holds the
    // other digit; with only 1 left in cell 35 the second one is all there is.
    Board board = BoardWithGivens(testing::TwoSolutionPuzzle());
    testing::KeepCandidates(board.cells[3 * 9 + 8], {1});
    DigitBands state;
    ASSERT_TRUE(state.Start(board));
    EXPECT_EQ(state.LowestOpenCell(), -1);
    std::string greater(testing::kSolvedGrid);
    std::swap(greater[3 * 9 + 5], greater[3 * 9 + 8]);
    std::swap(greater[4 * 9 + 5], greater[4 * 9 + 8]);
    EXPECT_EQ(SolutionOf(state), greater);
}

TEST(DigitBands, AChoiceTakesItsDigitFromTheCellsPeers) {
    DigitBands state;
    ASSERT_TRUE(state.Start(Board{}));
    ASSERT_TRUE(state.Choose(0, 4));
    EXPECT_EQ(state.DigitsOf(0), 1u << 3);
    for (const int peer : {1, 8, 9, 72, 10, 20}) {
        EXPECT_EQ(state.DigitsOf(peer), kAllDigits & ~(1u << 3)) << "peer " << peer;
    }
    for (const int other : {12, 31, 80}) EXPECT_EQ(state.DigitsOf(other), kAllDigits) << "cell " << other;
    EXPECT_EQ(state.LowestOpenCell(), 1);
}

// A random solved grid: the solved grid's digits renamed, its bands, the
// rows inside each band, its stacks and the columns inside each stack
// shuffled.
std::string RandomSolvedGrid(std::mt19937& random) {
    std::array<int, 9> digit{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(digit.begin(), digit.end(), random);
    auto lines = [&] {
        std::array<int, 3> outer{0, 1, 2};
        std::shuffle(outer.begin(), outer.end(), random);
        std::array<int, 9> order{};
        for (int o = 0; o < 3; ++o) {
            std::array<int, 3> inner{0, 1, 2};
            std::shuffle(inner.begin(), inner.end(), random);
            for (int i = 0; i < 3; ++i) order[3 * o + i] = 3 * outer[o] + inner[i];
        }
        return order;
    };
    const auto rows = lines(), cols = lines();
    std::string grid(81, '.');
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c)
            grid[9 * r + c] =
                static_cast<char>('0' + digit[testing::kSolvedGrid[9 * rows[r] + cols[c]] - '1']);
    }
    return grid;
}

// A random board near a solved grid: some cells given, some of them with
// flags that exclude their own value; the open cells with random flags that
// keep the grid's digit. With `spoil`, one open cell loses the grid's digit
// or one given contradicts the grid. Boards with no solution, one, or many.
Board RandomBoardNear(std::mt19937& random, bool spoil) {
    auto percent = [&] { return std::uniform_int_distribution<int>(0, 99)(random); };
    const std::string grid = RandomSolvedGrid(random);
    const int openPercent = std::uniform_int_distribution<int>(30, 60)(random);
    const int excludedPercent = std::uniform_int_distribution<int>(0, 30)(random);
    Board board;
    for (int k = 0; k < kCellCount; ++k) {
        Cell& cell = board.cells[k];
        const int digit = grid[k] - '0';
        if (percent() >= openPercent) {
            cell.given = 1;
            cell.value = digit;
            if (percent() < 10) Exclude(cell, cell.value);
            continue;
        }
        for (int d = 1; d <= 9; ++d) {
            if (d != digit && percent() < excludedPercent) Exclude(cell, d);
        }
    }
    if (spoil) {
        Cell& cell = board.cells[std::uniform_int_distribution<int>(0, kCellCount - 1)(random)];
        const int digit = grid[cell.row * 9 + cell.col] - '0';
        if (cell.given) {
            cell.value = 1 + (digit + percent() % 8) % 9;
        } else {
            Exclude(cell, digit);
        }
    }
    return board;
}

// The walk above, on random boards: one in three spoiled.
TEST(DigitBands, AWalkReachesTheSolutionsOfBacktrackingInTheSameOrder) {
    std::mt19937 random(1216);
    int withoutSolution = 0, withOne = 0, withMany = 0;
    long states = 0, refused = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const Board board = RandomBoardNear(random, trial % 3 == 0);
        constexpr std::size_t kLimit = 5000;
        const std::vector<std::string> expected = SolverFor(board).Solutions(kLimit);
        if (expected.size() == kLimit) continue;  // too many to walk them all
        const Walk walk = WalkAll(board, expected);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(walk.reached, expected);
        states += walk.states;
        refused += walk.refused;
        (expected.empty() ? withoutSolution : expected.size() == 1 ? withOne : withMany) += 1;
    }
    // Every kind of board must have come up for the comparison to mean much.
    EXPECT_GT(withoutSolution, 100);
    EXPECT_GT(withOne, 100);
    EXPECT_GT(withMany, 100);
    EXPECT_GT(states, 5000);
    EXPECT_GT(refused, 300);
}

// A walk that splits by a digit's matchings (FewestMatchings, TakeMatching)
// while there is a split, and by the lowest open cell otherwise: the parts
// of a split must hold the solutions of the state between them, each in
// exactly one, and narrowing may lose none. The splits met must have had two
// matchings or more and come from bands and stacks both.
struct SplitWalk {
    std::vector<std::string> reached;
    int splits = 0, inBands = 0, inStacks = 0;

    void From(const DigitBands& state, const std::vector<const std::string*>& agreeing) {
        for (const std::string* solution : agreeing) {
            for (int k = 0; k < kCellCount; ++k) {
                ASSERT_TRUE(state.DigitsOf(k) >> ((*solution)[k] - '1') & 1u)
                    << "cell " << k << " lost digit " << (*solution)[k] << " of " << *solution;
            }
        }
        DigitBands::Split split;
        if (state.FewestMatchings(split)) {
            ASSERT_GE(std::popcount(split.matchings), 2);
            ++splits;
            (split.line < 3 ? inBands : inStacks) += 1;
            for (unsigned m = split.matchings; m != 0; m &= m - 1) {
                DigitBands next = state;
                if (next.TakeMatching(split, std::countr_zero(m))) {
                    // The solutions that agree with the matching taken: those
                    // whose digit is still open everywhere it must be.
                    std::vector<const std::string*> below;
                    for (const std::string* solution : agreeing) {
                        bool kept = true;
                        for (int k = 0; k < kCellCount && kept; ++k)
                            kept = next.DigitsOf(k) >> ((*solution)[k] - '1') & 1u;
                        if (kept) below.push_back(solution);
                    }
                    From(next, below);
                }
                if (::testing::Test::HasFatalFailure()) return;
            }
            return;
        }
        const int k = state.LowestOpenCell();
        if (k < 0) {
            reached.push_back(SolutionOf(state));
            return;
        }
        for (unsigned digits = state.DigitsOf(k); digits != 0; digits &= digits - 1) {
            const int d = std::countr_zero(digits) + 1;
            std::vector<const std::string*> below;
            for (const std::string* solution : agreeing) {
                if ((*solution)[k] - '0' == d) below.push_back(solution);
            }
            DigitBands next = state;
            if (next.Choose(k, d)) From(next, below);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
};

TEST(DigitBands, SplitsByMatchingsPartTheSolutions) {
    std::mt19937 random(2317);
    int splits = 0, inBands = 0, inStacks = 0;
    for (int trial = 0; trial < 600; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const Board board = RandomBoardNear(random, trial % 3 == 0);
        constexpr std::size_t kLimit = 2000;
        std::vector<std::string> expected = SolverFor(board).Solutions(kLimit);
        if (expected.size() == kLimit) continue;
        std::vector<const std::string*> all;
        for (const std::string& solution : expected) all.push_back(&solution);
        SplitWalk walk;
        DigitBands start;
        if (start.Start(board)) walk.From(start, all);
        ASSERT_FALSE(HasFatalFailure());
        // Each solution once, in whatever order the splits took.
        std::sort(walk.reached.begin(), walk.reached.end());
        ASSERT_EQ(walk.reached, expected);
        splits += walk.splits;
        inBands += walk.inBands;
        inStacks += walk.inStacks;
    }
    EXPECT_GT(splits, 500);
    EXPECT_GT(inBands, 100);
    EXPECT_GT(inStacks, 100);
}

}  // namespace
}  // namespace vexa
