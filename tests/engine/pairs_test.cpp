#include <gtest/gtest.h>

#include "reference/board_pairs.h"
#include "support/boards.h"

namespace vexa {
namespace {

using Flags = std::array<std::uint8_t, 9>;

// Flags with exactly the given digits excluded.
Flags Excluding(std::initializer_list<int> digits) {
    Flags flags{};
    for (int d : digits) flags[d - 1] = 1;
    return flags;
}
Flags AllBut(int p, int q) {
    Flags flags;
    flags.fill(1);
    flags[p - 1] = flags[q - 1] = 0;
    return flags;
}

// Makes digits p and q candidates of exactly the cells `keep` among the
// cells `unit` (indexes into cells); every other digit stays open.
void RestrictToCells(Board& board, const std::array<int, 9>& unit, std::initializer_list<int> digits,
                     std::initializer_list<int> keep) {
    for (int k : unit) {
        const bool kept = std::find(keep.begin(), keep.end(), k) != keep.end();
        for (int d : digits) board.cells[k].excluded[d - 1] = kept ? 0 : 1;
    }
}

std::array<int, 9> Row(int r) {
    std::array<int, 9> cells;
    for (int c = 0; c < 9; ++c) cells[c] = 9 * r + c;
    return cells;
}
std::array<int, 9> Column(int c) {
    std::array<int, 9> cells;
    for (int r = 0; r < 9; ++r) cells[r] = 9 * r + c;
    return cells;
}
std::array<int, 9> Box(int b) {
    std::array<int, 9> cells;
    for (int p = 0; p < 9; ++p) cells[p] = 9 * (3 * (b / 3) + p / 3) + 3 * (b % 3) + p % 3;
    return cells;
}

struct PairsTest : ::testing::Test {
    MirroredBoard board;
    void SetUp() override { board.RefreshBoxMirror(); }
    // The pair rules read the mirror's flags (boxes) or write both arrays:
    // keep the mirror in step with the set-up, as the analysis does.
    void Sync() { board.RefreshBoxMirror(); }
};

TEST_F(PairsTest, HiddenPairInARowNarrowsItsTwoCellsInBothArrays) {
    RestrictToCells(board, Row(4), {2, 7}, {38, 42});
    Sync();
    const Board before = board;
    PairsInRows(board);
    EXPECT_EQ(board.cells[38].excluded, AllBut(2, 7));
    EXPECT_EQ(board.cells[42].excluded, AllBut(2, 7));
    EXPECT_TRUE(board.MirrorInStep());
    for (int k = 0; k < 81; ++k) {
        if (k != 38 && k != 42) {
            EXPECT_EQ(board.cells[k], before.cells[k]) << k;
        }
    }
}

TEST_F(PairsTest, HiddenPairInAColumn) {
    RestrictToCells(board, Column(3), {1, 9}, {3, 75});
    Sync();
    PairsInColumns(board);
    EXPECT_EQ(board.cells[3].excluded, AllBut(1, 9));
    EXPECT_EQ(board.cells[75].excluded, AllBut(1, 9));
    EXPECT_EQ(board.cells[12].excluded, Excluding({1, 9}));
}

TEST_F(PairsTest, UnitsWithoutAMatchingPairAreLeftAlone) {
    // Only one digit with two places; two digits sharing one cell but not the
    // other; a digit with three places.
    RestrictToCells(board, Row(0), {4}, {0, 1});
    RestrictToCells(board, Row(1), {4}, {9, 10});
    RestrictToCells(board, Row(1), {5}, {9, 11});
    RestrictToCells(board, Row(2), {6, 8}, {18, 19, 20});
    Sync();
    const Board before = board;
    PairsInRows(board);
    EXPECT_EQ(board.cells, before.cells);
}

TEST_F(PairsTest, ADigitWithThreePlacesIsRuledOutOfThePairCells) {
    RestrictToCells(board, Row(0), {2, 3}, {1, 5});
    RestrictToCells(board, Row(0), {9}, {1, 5, 8});
    Sync();
    PairsInRows(board);
    EXPECT_EQ(board.cells[1].excluded, AllBut(2, 3));
    EXPECT_EQ(board.cells[8].excluded, Excluding({2, 3}));
}

TEST_F(PairsTest, GivenCellsTakeNoPartAndFilledOpenCellsCountByTheirFlags) {
    board.cells[0].given = 1;
    board.cells[0].value = 1;
    board.cells[1].value = 6;  // holds a digit but is not given: counts as open
    RestrictToCells(board, Row(0), {4, 5}, {1, 2});
    board.cells[0].excluded = Excluding({4, 5});
    Sync();
    PairsInRows(board);
    EXPECT_EQ(board.cells[0].excluded, Excluding({4, 5}));
    EXPECT_EQ(board.cells[1].excluded, AllBut(4, 5));
    EXPECT_EQ(board.cells[1].value, 6);
}

TEST_F(PairsTest, ThreeDigitsSharingTwoCellsExcludeEverything) {
    RestrictToCells(board, Row(7), {1, 2, 3}, {64, 70});
    Sync();
    PairsInRows(board);
    Flags all;
    all.fill(1);
    EXPECT_EQ(board.cells[64].excluded, all);
    EXPECT_EQ(board.cells[70].excluded, all);
}

TEST_F(PairsTest, BoxPairOnOneRowExtendsAlongTheRow) {
    // Box 4, pair 3/8 in cells 30 and 32 (row 3). Row 3 outside the box loses
    // 3 and 8 except the given cell 27; cell 31 (in the box) is untouched.
    RestrictToCells(board, Box(4), {3, 8}, {30, 32});
    board.cells[27].given = 1;
    board.cells[27].value = 5;
    Sync();
    PairsInBoxes(board);
    EXPECT_EQ(board.cells[30].excluded, AllBut(3, 8));
    EXPECT_EQ(board.cells[32].excluded, AllBut(3, 8));
    for (int c : {28, 29, 33, 34, 35}) EXPECT_EQ(board.cells[c].excluded, Excluding({3, 8})) << c;
    EXPECT_EQ(board.cells[27].excluded, Flags{});
    EXPECT_EQ(board.cells[31].excluded, Excluding({3, 8}));  // set up so: 3 and 8 lie only in 30 and 32
    EXPECT_EQ(board.cells[39].excluded, Excluding({3, 8}));  // row 4 of the box, also from the set-up
    EXPECT_EQ(board.cells[3].excluded, Flags{});             // column 3 outside the box: untouched
    EXPECT_TRUE(board.MirrorInStep());
}

TEST_F(PairsTest, BoxPairOnOneColumnExtendsDownTheColumn) {
    RestrictToCells(board, Box(8), {4, 6}, {60, 78});  // column 6, rows 6 and 8
    Sync();
    PairsInBoxes(board);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(board.cells[9 * r + 6].excluded, Excluding({4, 6})) << r;
    EXPECT_EQ(board.cells[60].excluded, AllBut(4, 6));
    EXPECT_EQ(board.cells[78].excluded, AllBut(4, 6));
}

TEST_F(PairsTest, BoxPairOnNeitherLineOnlyNarrowsItsCells) {
    RestrictToCells(board, Box(0), {5, 7}, {0, 20});
    Sync();
    const Board before = board;
    PairsInBoxes(board);
    for (int k = 0; k < 81; ++k) {
        if (k == 0 || k == 20) {
            EXPECT_EQ(board.cells[k].excluded, AllBut(5, 7));
        } else {
            EXPECT_EQ(board.cells[k], before.cells[k]) << k;
        }
    }
}

TEST_F(PairsTest, LineExtensionReachesLaterBoxesOfTheSameCallOnly) {
    // Box 0 pair 1/2 on row 0 rules 1 and 2 out of row 0 in boxes 1 and 2.
    // In box 1, digits 1 and 2 are otherwise open only in cells 12 and 22,
    // so the extension completes the pair 12/22 there within the same call.
    RestrictToCells(board, Box(0), {1, 2}, {0, 2});
    RestrictToCells(board, Box(1), {1, 2}, {3, 4, 5, 12, 22});
    // Box 2 pair 3/4 on row 0 rules them out of row 0 in boxes 0 and 1; in
    // box 0 that would complete the pair 9/19, but box 0 has been scanned.
    RestrictToCells(board, Box(2), {3, 4}, {6, 8});
    RestrictToCells(board, Box(0), {3, 4}, {0, 1, 2, 9, 19});
    Sync();
    PairsInBoxes(board);
    EXPECT_EQ(board.cells[12].excluded, AllBut(1, 2));
    EXPECT_EQ(board.cells[22].excluded, AllBut(1, 2));
    EXPECT_EQ(board.cells[9].excluded, Excluding({1, 2}));
    PairsInBoxes(board);  // the next call finds the box-0 pair
    EXPECT_EQ(board.cells[9].excluded, AllBut(3, 4));
}

}  // namespace
}  // namespace vexa
