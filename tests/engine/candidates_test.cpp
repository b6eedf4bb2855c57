#include <gtest/gtest.h>

#include "reference/board_candidates.h"
#include "support/boards.h"

namespace vexa {
namespace {

using testing::MirroredWithGivens;

int CountSetFlags(const Board& board) {
    int count = 0;
    for (const Cell& cell : board.cells)
        for (auto flag : cell.excluded) count += flag != 0;
    return count;
}

TEST(MarkCandidatesTest, BoardWithoutDigitsChangesNothing) {
    MirroredBoard board = MirroredWithGivens(std::string(81, '.'));
    MarkCandidates(board);
    EXPECT_EQ(CountSetFlags(board), 0);
}

TEST(MarkCandidatesTest, OneDigitRulesItselfOutOfItsTwentyPeers) {
    std::string puzzle(81, '.');
    puzzle[0] = '5';
    MirroredBoard board = MirroredWithGivens(puzzle);
    const auto mirrorBefore = board.boxCells;
    MarkCandidates(board);
    EXPECT_EQ(CountSetFlags(board), 20);
    for (const Cell& cell : board.cells) {
        const bool peer = (cell.row == 0 || cell.col == 0 || cell.box == 0) && !cell.given;
        EXPECT_EQ(cell.excluded[5 - 1], peer ? 1 : 0) << cell.row << ',' << cell.col;
    }
    EXPECT_EQ(board.boxCells, mirrorBefore);  // the mirror falls behind
}

TEST(MarkCandidatesTest, GivenCellsKeepTheirFlagsAndFlagsOnlyAccumulate) {
    std::string puzzle(81, '.');
    puzzle[0] = '5';
    puzzle[1] = '3';
    MirroredBoard board = MirroredWithGivens(puzzle);
    board.cells[0].excluded[8] = 1;   // a given cell's own flags are never touched
    board.cells[80].excluded[0] = 1;  // set by an earlier press; its cause is long gone
    board.RefreshBoxMirror();
    MarkCandidates(board);
    EXPECT_EQ(board.cells[0].excluded, (std::array<std::uint8_t, 9>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(board.cells[80].excluded[0], 1);
    const auto once = board.cells;
    MarkCandidates(board);
    EXPECT_EQ(board.cells, once);  // a second call changes nothing
}

TEST(MarkCandidatesTest, BoxPeersAreReadThroughTheMirror) {
    std::string puzzle(81, '.');
    puzzle[10] = '7';  // row 1, column 1, box 0
    MirroredBoard board = MirroredWithGivens(puzzle);
    // Hide the digit from the mirror: only the row and column scans see it.
    board.boxCells[4].given = 0;
    MarkCandidates(board);
    EXPECT_EQ(board.cells[0].excluded[6], 0);   // row 0, column 0: a box peer only
    EXPECT_EQ(board.cells[1].excluded[6], 1);   // column 1
    EXPECT_EQ(board.cells[12].excluded[6], 1);  // row 1
}

TEST(MarkCandidatesTest, GivenValuesOutsideOneToNineNameNoFlag) {
    MirroredBoard board;
    for (int v : {0, 10, -3, 127}) {
        board = MirroredBoard{};
        board.cells[0].value = v;
        board.cells[0].given = 1;
        board.RefreshBoxMirror();
        MarkCandidates(board);
        EXPECT_EQ(CountSetFlags(board), 0) << v;
    }
}

}  // namespace
}  // namespace vexa
