// Repeated digits in a grid: which cells conflict, and in which units.
#include "presentation/conflicts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "support/boards.h"

namespace vexa {
namespace {

// Row-major index with both coordinates counted from 0: At(0, 7) is 7, At(4, 4) is 40 and At(8, 8)
// is 80, the last cell.
constexpr int At(int row, int col) { return 9 * row + col; }

struct Case {
    const char* name;
    std::vector<std::pair<int, std::int32_t>> values;  // cell, value; every other cell 0
    std::vector<Repeat> repeats;                       // in the order ForEachRepeat gives them
    std::set<int> conflicting;
};

// Cells that are not listed stay 0, that is empty. The index is not checked, so a case must keep
// to 0..80; a cell listed twice would keep its later value.
CellValues ValuesOf(const Case& c) {
    CellValues values{};
    for (const auto& [cell, value] : c.values) values[static_cast<std::size_t>(cell)] = value;
    return values;
}

TEST(GridConflictsTest, FindsEveryRepeatAndTheCellsInIt) {
    using enum PairUnit;
    // A Repeat reads as unit kind, unit index from 0, digit, number of times. Boxes run row by
    // row: cell (7, 1) lies in box 3 * (7 / 3) + 1 / 3 = 6, cell (3, 3) in box 4.
    const Case cases[] = {
        {"none", {{At(0, 0), 5}, {At(1, 3), 5}, {At(2, 6), 5}, {At(0, 1), 6}}, {}, {}},
        {"row", {{At(0, 0), 5}, {At(0, 4), 5}, {At(3, 2), 5}}, {{Row, 0, 5, 2}}, {At(0, 0), At(0, 4)}},
        {"column", {{At(1, 7), 3}, {At(8, 7), 3}}, {{Column, 7, 3, 2}}, {At(1, 7), At(8, 7)}},
        {"box", {{At(3, 3), 9}, {At(5, 5), 9}}, {{Box, 4, 9, 2}}, {At(3, 3), At(5, 5)}},
        {"row and box at once",
         {{At(8, 6), 1}, {At(8, 8), 1}},
         {{Row, 8, 1, 2}, {Box, 8, 1, 2}},
         {At(8, 6), At(8, 8)}},
        {"column and box at once",
         {{At(0, 2), 4}, {At(2, 2), 4}},
         {{Column, 2, 4, 2}, {Box, 0, 4, 2}},
         {At(0, 2), At(2, 2)}},
        {"three of a digit in a row",
         {{At(4, 0), 7}, {At(4, 4), 7}, {At(4, 8), 7}},
         {{Row, 4, 7, 3}},
         {At(4, 0), At(4, 4), At(4, 8)}},
        {"one cell in two repeats",
         {{At(0, 0), 2}, {At(0, 5), 2}, {At(6, 0), 2}},
         {{Row, 0, 2, 2}, {Column, 0, 2, 2}},
         {At(0, 0), At(0, 5), At(6, 0)}},
        {"two digits in one row",
         {{At(2, 0), 8}, {At(2, 3), 6}, {At(2, 4), 8}, {At(2, 8), 6}},
         {{Row, 2, 6, 2}, {Row, 2, 8, 2}},
         {At(2, 0), At(2, 3), At(2, 4), At(2, 8)}},
        {"values outside 1..9 are ignored",
         {{At(0, 0), 12}, {At(0, 1), 12}, {At(0, 2), -5}, {At(0, 3), -5}, {At(0, 4), 15}, {At(0, 5), 5}},
         {},
         {}},
        {"a value outside 1..9 hides no repeat",
         {{At(7, 0), 10}, {At(7, 1), 4}, {At(7, 2), 4}},
         {{Row, 7, 4, 2}, {Box, 6, 4, 2}},
         {At(7, 1), At(7, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GridConflicts conflicts(ValuesOf(c));
        std::vector<Repeat> repeats;
        conflicts.ForEachRepeat([&](const Repeat& repeat) { repeats.push_back(repeat); });
        // Comparing vectors checks the order too: rows come before columns and columns before
        // boxes, and within one row the smaller digit comes first, so 6 precedes 8 although the 8
        // stands further left.
        EXPECT_EQ(repeats, c.repeats);
        EXPECT_EQ(conflicts.any(), !c.repeats.empty());
        // Going through all 81 cells also catches a cell flagged without cause, not just a missing
        // one.
        for (int cell = 0; cell < kCellCount; ++cell) {
            EXPECT_EQ(conflicts.InConflict(cell), c.conflicting.count(cell) == 1) << "cell " << cell;
        }
    }
}

TEST(GridConflictsTest, ACellNamesItsRowColumnAndBoxRepeatsInThatOrder) {
    CellValues values{};
    // Row 0 then holds three 2s (columns 0, 5 and 7), column 0 two (rows 0 and 6) and box 0 two,
    // at (0, 0) and (1, 1).
    for (const int cell : {At(0, 0), At(0, 5), At(0, 7), At(6, 0), At(1, 1)}) values[cell] = 2;
    const GridConflicts conflicts(values);
    using enum PairUnit;
    EXPECT_EQ(conflicts.RepeatsOf(At(0, 0)),
              (std::array<Repeat, 3>{{{Row, 0, 2, 3}, {Column, 0, 2, 2}, {Box, 0, 2, 2}}}));
    // The array keeps its three entries even where nothing repeats. The only 2 in column 7 is this
    // cell's own, and such a single digit is given as count 0, not 1.
    EXPECT_EQ(conflicts.RepeatsOf(At(0, 7)),
              (std::array<Repeat, 3>{{{Row, 0, 2, 3}, {Column, 7, 2, 0}, {Box, 2, 2, 0}}}));
    EXPECT_EQ(conflicts.RepeatsOf(At(1, 1)),
              (std::array<Repeat, 3>{{{Row, 1, 2, 0}, {Column, 1, 2, 0}, {Box, 0, 2, 2}}}));
    EXPECT_EQ(conflicts.CountIn(Row, 0, 2), 3);
    EXPECT_EQ(conflicts.CountIn(Row, 0, 3), 0);
}

TEST(GridConflictsTest, ASolvedGridAndAnEmptyOneHaveNone) {
    CellValues solved{};
    for (int cell = 0; cell < kCellCount; ++cell)
        solved[static_cast<std::size_t>(cell)] = testing::kSolvedGrid[static_cast<std::size_t>(cell)] - '0';
    EXPECT_FALSE(GridConflicts(solved).any());
    EXPECT_FALSE(GridConflicts(CellValues{}).any());
    EXPECT_EQ(GridConflicts(CellValues{}), GridConflicts());

    // Any one cell changed to another digit repeats it in its row at least.
    solved[At(4, 4)] = solved[At(4, 4)] % 9 + 1;
    // The step d % 9 + 1 turns 1..8 into the next digit and 9 into 1, so the new value is a legal
    // digit that the full row already holds elsewhere.
    const GridConflicts changed(solved);
    EXPECT_TRUE(changed.InConflict(At(4, 4)));
    // Entry 0 is the row's, by the order tested above.
    EXPECT_GT(changed.RepeatsOf(At(4, 4))[0].count, 1);
}

}  // namespace
}  // namespace vexa
