// The board of the naive rules: the cells and their box-major mirror.
#include "reference/mirrored_board.h"

#include <gtest/gtest.h>

#include "support/boards.h"

namespace vexa {
namespace {

TEST(MirroredBoardTest, EachCellHasItsTwinInTheMirror) {
    struct Case {
        int index, twin;
    };
    // The twin index is 9 * box + place in the box. Cell 43 is row 4, column 7, so box 5 and place
    // 3 * 1 + 1 = 4, giving 49.
    const Case cases[] = {{43, 49}, {72, 60}, {8, 20}, {80, 80}, {0, 0}};
    const MirroredBoard board;
    for (const Case& c : cases) EXPECT_EQ(MirroredBoard::TwinIndex(board.cells[c.index]), c.twin) << c.index;
}

TEST(MirroredBoardTest, MirrorHoldsEachBoxAsNineConsecutiveRecordsTopLeftFirst) {
    MirroredBoard board;
    board.RefreshBoxMirror();
    for (int b = 0; b < 9; ++b) {
        for (int p = 0; p < 9; ++p) {
            // Box b = 5, place p = 4 gives row 3 + 1 = 4 and column 6 + 1 = 7, which is cell 43
            // again.
            const Cell& entry = board.boxCells[9 * b + p];
            EXPECT_EQ(entry.row, 3 * (b / 3) + p / 3);
            EXPECT_EQ(entry.col, 3 * (b % 3) + p % 3);
            EXPECT_EQ(MirroredBoard::CellIndex(entry), 9 * entry.row + entry.col);
        }
    }
}

TEST(MirroredBoardTest, ClearCellValuesKeepsFoundAndExcludedInBothArrays) {
    MirroredBoard board;
    for (Cell& cell : board.cells) {
        cell.value = 7;
        cell.given = 1;
        cell.found = 1;
        cell.excluded[2] = 1;
    }
    board.ClearCellValues();
    // The loop above wrote to cells alone. With the mirror in step here, the checks on cells below
    // hold for boxCells too.
    EXPECT_TRUE(board.MirrorInStep());
    for (const Cell& cell : board.cells) {
        EXPECT_EQ(cell.value, 0);
        EXPECT_EQ(cell.given, 0);
        EXPECT_EQ(cell.found, 1);
        EXPECT_EQ(cell.excluded[2], 1);
    }
    EXPECT_EQ(board.cells[43].box, 5);  // coordinates untouched
}

TEST(MirroredBoardTest, RefreshBoxMirrorCopiesWithoutChangingTheBoard) {
    MirroredBoard board(testing::BoardWithGivens(testing::kSolvedGrid));
    board.cells[10].found = 1;
    board.cells[10].excluded[8] = 1;
    // Proves the two arrays differ first; otherwise a refresh that did nothing would pass.
    EXPECT_FALSE(board.MirrorInStep());
    // A copy taken after the flags are set, so a refresh running from mirror to cells would show
    // up as a difference.
    const auto before = board.cells;
    board.RefreshBoxMirror();
    EXPECT_TRUE(board.MirrorInStep());
    EXPECT_EQ(board.cells, before);
}

}  // namespace
}  // namespace vexa
