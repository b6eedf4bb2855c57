// The candidate grid and the rules that work on it, held against the rules
// that work on the board itself: on random boards, loading the grid, letting
// a rule narrow it and storing it back must leave the board, the placement
// log and the pair log exactly as the board's own rules do.
#include "board/candidate_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/grid_pairs.h"
#include "board/grid_singles.h"
#include "reference/board_candidates.h"
#include "reference/board_pairs.h"
#include "reference/board_singles.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "support/random_boards.h"

namespace vexa {
namespace {

using testing::RandomBoards;

// A board as a press finds it, and the numbers it reads from the boxes
// (0..9, of any density). Some flags hold bytes other than 0 and 1, as a
// board handed over from elsewhere may: a rule that sets one writes 1, and
// every other byte must stay as it was.
struct PressStart {
    MirroredBoard board;
    CellValues values{};
};

PressStart NextStart(RandomBoards& boards) {
    PressStart start{boards.Next()};
    const int filledPercent = boards.Percent();
    for (int k = 0; k < kCellCount; ++k) {
        start.values[k] = boards.Percent() < filledPercent ? 1 + boards.Percent() % 9 : 0;
        for (auto& flag : start.board.cells[k].excluded) {
            if (flag != 0 && boards.Percent() < 5) flag = static_cast<std::uint8_t>(2 + boards.Percent());
        }
    }
    return start;
}

// What the naive press does on the board where the program's loads the
// grid: every cell takes its number and given flag and is copied into the
// mirror; then the marking pass and the mirror brought in step (as the first
// singles call does).
MirroredBoard ReadAndMarkOnTheBoard(const PressStart& start) {
    MirroredBoard board = start.board;
    for (int k = 0; k < kCellCount; ++k) {
        board.cells[k].value = start.values[k];
        board.cells[k].given = start.values[k] != 0;
    }
    board.RefreshBoxMirror();
    MarkCandidates(board);
    board.RefreshBoxMirror();
    return board;
}

Board Stored(const CandidateGrid& grid, const PressStart& start) {
    Board board = start.board;
    grid.Store(start.values, board);
    return board;
}

TEST(CandidateGrid, LoadAndStoreMatchReadingAndMarkingTheBoard) {
    RandomBoards boards(21);
    for (int trial = 0; trial < 3000; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const PressStart start = NextStart(boards);
        const MirroredBoard expected = ReadAndMarkOnTheBoard(start);
        CandidateGrid grid;
        grid.Load(start.board, start.values);
        for (int k = 0; k < kCellCount; ++k) {
            const bool given = start.values[k] != 0;
            ASSERT_EQ(grid.IsGiven(k), given) << k;
            ASSERT_EQ(grid.candidates[k], given ? 0 : CandidateMask(expected.cells[k])) << k;
        }
        testing::ExpectSameBoard(Stored(grid, start), expected);
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
}

TEST(CandidateGrid, StoreWithNothingRuledOutOnlyTakesTheNumbers) {
    PressStart start;
    start.board.cells[10].excluded = {7, 0, 1, 0, 0, 0, 0, 0, 200};
    start.board.cells[10].found = 3;
    start.values[10] = 5;
    start.values[11] = -4;  // a refused press stores what it read as it is
    const CandidateGrid grid{};
    const Board board = Stored(grid, start);
    EXPECT_EQ(board.cells[10].excluded, start.board.cells[10].excluded);
    EXPECT_EQ(board.cells[10].found, 3);
    EXPECT_EQ(board.cells[10].value, 5);
    EXPECT_EQ(board.cells[10].given, 1);
    EXPECT_EQ(board.cells[11].value, -4);
    EXPECT_EQ(board.cells[11].given, 1);
    for (int k = 0; k < kCellCount; ++k) {
        if (k != 10 && k != 11) {
            EXPECT_EQ(board.cells[k], start.board.cells[k]) << k;
        }
    }
}

TEST(CandidateGrid, UnitCellsFollowRowsColumnsAndPlacesInTheBox) {
    const Board board;
    for (int unit = 0; unit < 9; ++unit) {
        for (int pos = 0; pos < 9; ++pos) {
            const Cell& inRow = board.cells[kUnitCells[0][unit][pos]];
            const Cell& inColumn = board.cells[kUnitCells[1][unit][pos]];
            const Cell& inBox = board.cells[kUnitCells[2][unit][pos]];
            EXPECT_EQ(inRow.row, unit);
            EXPECT_EQ(inRow.col, pos);
            EXPECT_EQ(inColumn.col, unit);
            EXPECT_EQ(inColumn.row, pos);
            EXPECT_EQ(inBox.box, unit);
            EXPECT_EQ(inBox.boxPos, pos);
        }
    }
}

TEST(GridRules, FindSinglesMatchesApplySingles) {
    RandomBoards boards(22);
    int placedCount = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const PressStart start = NextStart(boards);
        MirroredBoard expected = ReadAndMarkOnTheBoard(start);
        testing::FakeView view;
        PlacementLog expectedLog;
        const bool placed = ApplySingles(expected, view, &expectedLog);

        CandidateGrid grid;
        grid.Load(start.board, start.values);
        PlacementLog log;
        ASSERT_EQ(FindSingles(grid, log), placed);
        ASSERT_TRUE(std::ranges::equal(log.entries(), expectedLog.entries()));
        // The log written into the board in its order gives the same board.
        Board board = Stored(grid, start);
        for (const Placement& placement : log.entries()) {
            board.cells[placement.cell].value = placement.digit;
            board.cells[placement.cell].found = 1;
        }
        testing::ExpectSameBoard(board, expected);
        ASSERT_FALSE(::testing::Test::HasFailure());
        placedCount += placed;
    }
    EXPECT_GT(placedCount, 100) << "too few boards on which a single was found";
    EXPECT_LT(placedCount, 2900) << "too few boards on which nothing was found";
}

// Cells are gathered sixteen at a time: a naked single is found wherever it
// lies, at either end of each group and of the grid.
TEST(GridRules, NakedSinglesAreFoundInEveryPlace) {
    for (const int cell : {0, 1, 15, 16, 47, 48, 63, 64, 65, 79, 80}) {
        CandidateGrid grid;
        grid.candidates.fill(kAllDigitsMask);
        grid.candidates[cell] = DigitBit(6);
        grid.candidates[(cell + 40) % kCellCount] = 0;  // no candidate: no single
        PlacementLog log;
        ASSERT_TRUE(FindSingles(grid, log)) << cell;
        ASSERT_EQ(log.entries().size(), 1u) << cell;
        EXPECT_EQ(log.entries()[0], (Placement{static_cast<std::uint8_t>(cell), 6, SingleRule::Naked, 0}))
            << cell;
    }
}

// Columns, rows, then boxes, as the press climbs the levels; after each
// kind the grid stored back must be the board the board's rule made, with
// the same eliminations noted in the same order.
TEST(GridRules, FindHiddenPairsMatchesThePairRulesOfTheBoard) {
    struct Step {
        PairUnit kind;
        void (*onBoard)(MirroredBoard&, PairEliminationLog*);
    };
    const Step steps[] = {
        {PairUnit::Column, PairsInColumns}, {PairUnit::Row, PairsInRows}, {PairUnit::Box, PairsInBoxes}};
    RandomBoards boards(23);
    int trialsWithPairs = 0;
    int lineExtensions = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const PressStart start = NextStart(boards);
        MirroredBoard expected = ReadAndMarkOnTheBoard(start);
        CandidateGrid grid;
        grid.Load(start.board, start.values);
        PairEliminationLog expectedLog;
        PairEliminationLog log;
        for (const Step& step : steps) {
            step.onBoard(expected, &expectedLog);
            FindHiddenPairs(grid, step.kind, log);
            ASSERT_TRUE(std::ranges::equal(log.entries(), expectedLog.entries()));
            testing::ExpectSameBoard(Stored(grid, start), expected);
            ASSERT_FALSE(::testing::Test::HasFailure());
        }
        trialsWithPairs += !log.entries().empty();
        for (const PairElimination& e : log.entries()) {
            lineExtensions +=
                e.unitKind == PairUnit::Box && e.cell != e.pairCells[0] && e.cell != e.pairCells[1];
        }
    }
    EXPECT_GT(trialsWithPairs, 100) << "too few boards with a hidden pair";
    EXPECT_GT(lineExtensions, 20) << "too few box pairs that reached along their line";
}

// Three digits confined to the same two cells of a row make three pairs of
// one scan: each is applied in turn, the later ones against the scan, not
// against what the earlier ones left, and only clear flags are noted.
TEST(GridRules, PairsOfOneScanAreAppliedInTurn) {
    PressStart start;
    for (int c = 0; c < 9; ++c) {
        if (c != 2 && c != 6) {
            for (int d : {1, 4, 8}) start.board.cells[9 * 5 + c].excluded[d - 1] = 1;
        }
    }
    start.board.RefreshBoxMirror();
    MirroredBoard expected = ReadAndMarkOnTheBoard(start);
    PairEliminationLog expectedLog;
    PairsInRows(expected, &expectedLog);

    CandidateGrid grid;
    grid.Load(start.board, start.values);
    PairEliminationLog log;
    FindHiddenPairs(grid, PairUnit::Row, log);
    EXPECT_TRUE(std::ranges::equal(log.entries(), expectedLog.entries()));
    testing::ExpectSameBoard(Stored(grid, start), expected);
    // Pair (1, 4) rules out everything else, 8 included; pair (1, 8) then
    // rules out 4; pair (4, 8) rules out 1: nothing is left in either cell.
    EXPECT_EQ(grid.candidates[9 * 5 + 2], 0);
    EXPECT_EQ(grid.candidates[9 * 5 + 6], 0);
    EXPECT_EQ(log.entries().size(), 2u * 9u);  // every flag of both cells, each noted once
}

}  // namespace
}  // namespace vexa
