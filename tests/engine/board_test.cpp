#include "engine/board.h"

#include <gtest/gtest.h>

#include "support/boards.h"

namespace vexa {
namespace {

TEST(BoardTest, ConstructionLeavesEveryCellEmptyAndBothLevelsZero) {
    const Board board;
    for (const Cell& cell : board.cells) {
        EXPECT_EQ(cell.value, 0);
        EXPECT_EQ(cell.given, 0);
        EXPECT_EQ(cell.found, 0);
        for (auto flag : cell.excluded) EXPECT_EQ(flag, 0);
    }
    EXPECT_EQ(board.solveLevel, 0);
    EXPECT_EQ(board.problemLevel, 0);
}

TEST(BoardTest, CoordinatesAndTwins) {
    struct Case {
        int index, row, col, box, boxPos, twin;
    };
    const Case cases[] = {
        {43, 4, 7, 5, 4, 49}, {72, 8, 0, 6, 6, 60}, {8, 0, 8, 2, 2, 20},
        {80, 8, 8, 8, 8, 80}, {0, 0, 0, 0, 0, 0},
    };
    const Board board;
    for (const Case& c : cases) {
        const Cell& cell = board.cells[c.index];
        EXPECT_EQ(cell.row, c.row) << c.index;
        EXPECT_EQ(cell.col, c.col) << c.index;
        EXPECT_EQ(cell.box, c.box) << c.index;
        EXPECT_EQ(cell.boxPos, c.boxPos) << c.index;
        EXPECT_EQ(Board::TwinIndex(cell), c.twin) << c.index;
        EXPECT_EQ(BoxOf(c.row, c.col), c.box) << c.index;
        EXPECT_EQ(BoxOfCell(c.index), c.box) << c.index;
        EXPECT_EQ(PosInBox(c.row, c.col), c.boxPos) << c.index;
        EXPECT_EQ(CellInBox(c.box, c.boxPos), c.index) << c.index;
    }
}

// Box and place inside it name each cell once, and lead back to it.
TEST(BoardTest, BoxAndPlaceInBoxLeadBackToTheCell) {
    std::array<int, kCellCount> cellsSeen{};
    for (int k = 0; k < kCellCount; ++k) {
        const int row = k / 9, col = k % 9;
        EXPECT_EQ(BoxOfCell(k), BoxOf(row, col)) << k;
        EXPECT_EQ(CellInBox(BoxOf(row, col), PosInBox(row, col)), k) << k;
        ++cellsSeen[CellInBox(k / 9, k % 9)];  // box k / 9, place k % 9
    }
    for (int k = 0; k < kCellCount; ++k) EXPECT_EQ(cellsSeen[k], 1) << k;
}

TEST(BoardTest, MirrorHoldsEachBoxAsNineConsecutiveRecordsTopLeftFirst) {
    Board board;
    board.RefreshBoxMirror();
    for (int b = 0; b < 9; ++b) {
        for (int p = 0; p < 9; ++p) {
            const Cell& entry = board.boxCells[9 * b + p];
            EXPECT_EQ(entry.row, 3 * (b / 3) + p / 3);
            EXPECT_EQ(entry.col, 3 * (b % 3) + p % 3);
            EXPECT_EQ(Board::CellIndex(entry), 9 * entry.row + entry.col);
        }
    }
}

TEST(BoardTest, ClearCellValuesKeepsFoundAndExcludedInBothArrays) {
    Board board;
    for (Cell& cell : board.cells) {
        cell.value = 7;
        cell.given = 1;
        cell.found = 1;
        cell.excluded[2] = 1;
    }
    board.ClearCellValues();
    EXPECT_TRUE(testing::MirrorInStep(board));
    for (const Cell& cell : board.cells) {
        EXPECT_EQ(cell.value, 0);
        EXPECT_EQ(cell.given, 0);
        EXPECT_EQ(cell.found, 1);
        EXPECT_EQ(cell.excluded[2], 1);
    }
    EXPECT_EQ(board.cells[43].box, 5);  // coordinates untouched
}

TEST(BoardTest, RefreshBoxMirrorCopiesWithoutChangingTheBoard) {
    Board board = testing::BoardWithGivens(testing::kSolvedGrid);
    board.cells[10].found = 1;
    board.cells[10].excluded[8] = 1;
    const auto before = board.cells;
    board.RefreshBoxMirror();
    EXPECT_TRUE(testing::MirrorInStep(board));
    EXPECT_EQ(board.cells, before);
}

TEST(BoardTest, ClearAllCellsEmptiesCellsButNotLevelsOrMirror) {
    Board board = testing::BoardWithGivens(testing::kSolvedGrid);
    board.cells[0].found = 1;
    board.cells[0].excluded.fill(1);
    board.solveLevel = 2;
    board.problemLevel = 3;
    const auto mirror = board.boxCells;
    board.ClearAllCells();
    EXPECT_EQ(board.cells, Board{}.cells);
    EXPECT_EQ(board.boxCells, mirror);
    EXPECT_EQ(board.solveLevel, 2);
    EXPECT_EQ(board.problemLevel, 3);
}

}  // namespace
}  // namespace vexa
