#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "board/board.h"
#include "reference/mirrored_board.h"

namespace vexa::testing {

// A solved grid used by many tests.
inline constexpr std::string_view kSolvedGrid =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The solved grid with the cells of one unavoidable rectangle emptied (rows 3
// and 4, columns 5 and 8, digits 1 and 3): exactly two solutions.
inline std::string TwoSolutionPuzzle() {
    std::string puzzle(kSolvedGrid);
    for (int k : {3 * 9 + 5, 3 * 9 + 8, 4 * 9 + 5, 4 * 9 + 8}) puzzle[k] = '.';
    return puzzle;
}

// Four presses deduce (levels 0, 0, 0 and 2); the fifth searches.
inline constexpr std::string_view kSearchAfterFourStepsPuzzle =
    ".................1....23......1........4.5..6.26....7..3.....8..9....23.4..6.....";
// Solved by singles alone, in several presses.
inline constexpr std::string_view kSinglesPuzzle =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// 997 solutions, all found by the search of one press: one of the
// multi-solution puzzles of Serg's sudoku benchmark.
inline constexpr std::string_view kManySolutionsPuzzle =
    "8.........59.......76.........724586...913247...856193......765....3.918....7.432";
inline constexpr long kManySolutionsCount = 997;

// 78,242 solutions: a search that records for a while (19 MB of record).
inline constexpr std::string_view kVeryManySolutionsPuzzle =
    "..45..1781......3....................7.....1...12.35..4.......9.5......7.9.3...2.";
inline constexpr long kVeryManySolutionsCount = 78242;

// Needs levels 0, 1 and 2: its presses reach 0 0 0 0 0 1 0 2, then level 0
// until the grid is complete (23 steps). The first of the repository's
// sample puzzles.
inline constexpr std::string_view kLadderPuzzle =
    ".................1.....2.3...2...4....3.5......46....7.5.1......8.....2..9.76....";

// A board as the analysis sees it after its marking pass: every digit of the
// 81-character text ('1'-'9'; anything else is empty) is a given value.
inline Board BoardWithGivens(std::string_view puzzle) {
    Board board;
    for (int k = 0; k < kCellCount; ++k) {
        const char ch = puzzle[k];
        if (ch >= '1' && ch <= '9') {
            board.cells[k].value = ch - '0';
            board.cells[k].given = 1;
        }
    }
    return board;
}

// The same with the mirror of the naive rules in step.
inline MirroredBoard MirroredWithGivens(std::string_view puzzle) {
    return MirroredBoard(BoardWithGivens(puzzle));
}

// Leaves exactly `digits` as candidates of a cell (in cells only).
inline void KeepCandidates(Cell& cell, std::initializer_list<int> digits) {
    cell.excluded.fill(1);
    for (int d : digits) cell.excluded[d - 1] = 0;
}

// The cells and both levels are the same.
inline void ExpectSameBoard(const Board& actual, const Board& expected) {
    EXPECT_EQ(actual.cells, expected.cells);
    EXPECT_EQ(actual.solveLevel, expected.solveLevel);
    EXPECT_EQ(actual.problemLevel, expected.problemLevel);
}
// Between two boards of the naive rules, the mirrors too.
inline void ExpectSameBoard(const MirroredBoard& actual, const MirroredBoard& expected) {
    ExpectSameBoard(static_cast<const Board&>(actual), static_cast<const Board&>(expected));
    EXPECT_EQ(actual.boxCells, expected.boxCells);
}

// The solution record's block of an 81-digit grid: nine lines of
// " d, d, d, d, d, d, d, d, d", then a blank line.
inline constexpr std::size_t kRecordBlockBytes = 9 * 27 + 1;
inline std::string RecordBlock(std::string_view grid) {
    std::string block;
    for (int k = 0; k < 81; ++k) {
        block += ' ';
        block += grid[static_cast<std::size_t>(k)];
        block += k % 9 < 8 ? ',' : '\n';
    }
    return block + "\n";
}

}  // namespace vexa::testing
