/*
 * Pins down a newly built board, the arithmetic that links cells, rows, columns and boxes, and
 * what clearing leaves behind. The coordinates stored in the cells and the free functions that
 * compute them are held to the same expected numbers, so neither can drift from the other. A
 * default-built board also serves as the yardstick for a cleared one.
 */
#include "board/board.h"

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

TEST(BoardTest, CoordinatesAndBoxes) {
    struct Case {
        int index, row, col, box, boxPos;
    };
    // Cell 43 is 4 * 9 + 7, so row 4, column 7; its box is 4 / 3 * 3 + 7 / 3 = 5 and its place
    // there 4 % 3 * 3 + 7 % 3 = 4.
    const Case cases[] = {
        {43, 4, 7, 5, 4}, {72, 8, 0, 6, 6}, {8, 0, 8, 2, 2}, {80, 8, 8, 8, 8}, {0, 0, 0, 0, 0},
    };
    const Board board;
    for (const Case& c : cases) {
        const Cell& cell = board.cells[c.index];
        EXPECT_EQ(cell.row, c.row) << c.index;
        EXPECT_EQ(cell.col, c.col) << c.index;
        EXPECT_EQ(cell.box, c.box) << c.index;
        EXPECT_EQ(cell.boxPos, c.boxPos) << c.index;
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
        // The 81 pairs must hit 81 different cells: a pair landing on a taken cell would leave
        // another at 0.
        ++cellsSeen[CellInBox(k / 9, k % 9)];  // box k / 9, place k % 9
    }
    for (int k = 0; k < kCellCount; ++k) EXPECT_EQ(cellsSeen[k], 1) << k;
}

TEST(BoardTest, ClearAllCellsEmptiesCellsButNotLevels) {
    Board board = testing::BoardWithGivens(testing::kSolvedGrid);
    board.cells[0].found = 1;
    board.cells[0].excluded.fill(1);
    // Different nonzero levels, so that a reset or a mix-up of the two would show.
    board.solveLevel = 2;
    board.problemLevel = 3;
    board.ClearAllCells();
    EXPECT_EQ(board.cells, Board{}.cells);
    EXPECT_EQ(board.solveLevel, 2);
    EXPECT_EQ(board.problemLevel, 3);
}

}  // namespace
}  // namespace vexa
