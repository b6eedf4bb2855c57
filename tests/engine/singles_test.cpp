#include <gtest/gtest.h>

#include "reference/board_singles.h"
#include "support/boards.h"
#include "support/fake_view.h"

namespace vexa {
namespace {

using testing::KeepCandidates;

// A board with no given and every digit a candidate everywhere: nothing is
// single, so each test adds just the situation it is about.
struct SinglesTest : ::testing::Test {
    MirroredBoard board;
    testing::FakeView view;
};

TEST_F(SinglesTest, NakedSingleIsWrittenAndShown) {
    KeepCandidates(board.cells[40], {4});
    EXPECT_TRUE(ApplySingles(board, view));
    EXPECT_EQ(board.cells[40].value, 4);
    EXPECT_EQ(board.cells[40].found, 1);
    EXPECT_EQ(view.cellTexts[40], "4");
    EXPECT_EQ(view.solveLevelText, "0");
    EXPECT_EQ(view.repaintRequests, 1);
}

TEST_F(SinglesTest, NothingSingleWritesNothingButStillAsksForARepaint) {
    const auto before = board.cells;
    EXPECT_FALSE(ApplySingles(board, view));
    EXPECT_EQ(board.cells, before);
    EXPECT_EQ(view.cellTextWrites, 0);  // no ShowGrid
    EXPECT_EQ(view.solveLevelText, "0");
    EXPECT_EQ(view.repaintRequests, 1);
}

TEST_F(SinglesTest, HiddenSingleInARow) {
    // Digit 7 is a candidate of exactly one cell of row 2, which has others too.
    for (int c = 0; c < 9; ++c) board.cells[18 + c].excluded[6] = 1;
    board.cells[18 + 5].excluded[6] = 0;
    EXPECT_TRUE(ApplySingles(board, view));
    EXPECT_EQ(board.cells[23].value, 7);
    EXPECT_EQ(board.cells[23].found, 1);
    const auto flagsAfter = board.cells[23].excluded;
    EXPECT_EQ(flagsAfter[6], 0);  // flags are never changed by this rule
}

TEST_F(SinglesTest, GivenCellsAreNeitherCountedNorWritten) {
    // Cell 0 is given with one candidate left, 2; row 0 offers 2 only there
    // and in cell 4. The given cell is no naked single and does not count.
    Cell& given = board.cells[0];
    given.given = 1;
    given.value = 9;
    KeepCandidates(given, {2});
    for (int c = 1; c < 9; ++c) board.cells[c].excluded[1] = c != 4;
    EXPECT_TRUE(ApplySingles(board, view));
    EXPECT_EQ(board.cells[4].value, 2);
    EXPECT_EQ(given.value, 9);
    EXPECT_EQ(given.found, 0);
}

TEST_F(SinglesTest, BoxSweepWritesTheTwinOfTheMirrorEntry) {
    // Digit 6 has one place in box 4: mirror entry 36 (position 0), which is
    // cell 30 (row 3, column 3). Its row and column offer 6 elsewhere.
    for (int p = 0; p < 9; ++p) {
        const int r = 3 + p / 3, c = 3 + p % 3;
        board.cells[9 * r + c].excluded[5] = p == 0 ? 0 : 1;
    }
    EXPECT_TRUE(ApplySingles(board, view));
    EXPECT_EQ(board.cells[30].value, 6);
    for (int k = 0; k < 81; ++k) {
        if (k != 30) {
            EXPECT_EQ(board.cells[k].value, 0) << k;
        }
    }
}

TEST_F(SinglesTest, TwoDigitsWithTheSameOnlyPlaceLeaveTheHigherOne) {
    for (int c = 0; c < 9; ++c) {
        board.cells[c].excluded[2] = c != 6;  // 3 only in cell 6
        board.cells[c].excluded[7] = c != 6;  // 8 only in cell 6
    }
    EXPECT_TRUE(ApplySingles(board, view));
    EXPECT_EQ(board.cells[6].value, 8);
    EXPECT_EQ(view.cellTexts[6], "8");
}

TEST_F(SinglesTest, SweepsDecideFromCandidatesAsTheyStoodAtTheStart) {
    // Cell 0 is a naked single 1. A written digit rules nothing out, so
    // row 0 still sees 1 as a candidate of cell 0 and of every other cell.
    KeepCandidates(board.cells[0], {1});
    // Digit 5 has one place in row 0 (cell 8) and one in column 8 (cell 8).
    for (int c = 0; c < 9; ++c) board.cells[c].excluded[4] = c != 8;
    for (int r = 0; r < 9; ++r) board.cells[9 * r + 8].excluded[4] = r != 0;
    const auto flagsBefore = board.cells;
    EXPECT_TRUE(ApplySingles(board, view));
    EXPECT_EQ(board.cells[0].value, 1);
    EXPECT_EQ(board.cells[8].value, 5);  // written by the row sweep, again by the column sweep
    for (int k = 0; k < 81; ++k) EXPECT_EQ(board.cells[k].excluded, flagsBefore[k].excluded);
    MirroredBoard copy = board;
    for (int k : {0, 8}) {  // the mirror lacks exactly what the call wrote
        copy.cells[k].value = 0;
        copy.cells[k].found = 0;
    }
    EXPECT_TRUE(copy.MirrorInStep());
}

TEST_F(SinglesTest, CellWithoutCandidatesStaysEmpty) {
    board.cells[12].excluded.fill(1);
    EXPECT_FALSE(ApplySingles(board, view));
    EXPECT_EQ(board.cells[12].value, 0);
}

}  // namespace
}  // namespace vexa
