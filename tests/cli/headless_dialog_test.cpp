// The headless dialog writes the whole grid at once; its boxes must end as
// the same calls of SetCellText, one box at a time, would leave them.
#include "cli/headless_dialog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vexa::cli {
namespace {

// Both dialogs end with the same box texts.
void ExpectSameBoxes(HeadlessDialog& bulk, HeadlessDialog& oneByOne, const CellValues& grid) {
    for (int k = 0; k < kCellCount; ++k) {
        EXPECT_EQ(bulk.GetCellText(k), oneByOne.GetCellText(k)) << "box " << k << ", value " << grid[k];
    }
}

void ShowOneByOne(HeadlessDialog& dialog, const CellValues& grid) {
    for (int k = 0; k < kCellCount; ++k) {
        if (grid[k] != 0) dialog.SetCellText(k, std::to_string(grid[k]));
    }
}

// Boxes already holding texts of every kind, then values of every kind:
// 0 (the box keeps its text), digits, and numbers of any length and sign;
// then the grid again after some boxes were written by hand, some values
// changed and a puzzle typed in: a box whose text was changed behind the
// dialog's back is written again even when its value did not change.
TEST(HeadlessDialogTest, ShowCellValuesLeavesTheBoxesAsSetCellTextDoes) {
    const std::string_view before[] = {"", "7", "-12", "abc", "１", "99999999999999"};
    const std::int32_t values[] = {0, 0, 0, 1, 5, 9, 10, -1, -9, 123456, INT32_MIN, INT32_MAX};
    CellValues grid{};
    HeadlessDialog bulk;
    HeadlessDialog oneByOne;
    for (int k = 0; k < kCellCount; ++k) {
        bulk.SetCellText(k, before[k % std::size(before)]);
        oneByOne.SetCellText(k, before[k % std::size(before)]);
        grid[k] = values[(k * 7) % std::size(values)];
    }
    bulk.ShowCellValues(grid);
    ShowOneByOne(oneByOne, grid);
    ExpectSameBoxes(bulk, oneByOne, grid);

    for (int k = 0; k < kCellCount; k += 5) {
        bulk.SetCellText(k, "x");
        oneByOne.SetCellText(k, "x");
    }
    for (int k = 0; k < kCellCount; k += 3) grid[k] = values[(k * 5 + 1) % std::size(values)];
    bulk.ShowCellValues(grid);
    ShowOneByOne(oneByOne, grid);
    ExpectSameBoxes(bulk, oneByOne, grid);

    Puzzle puzzle{};
    for (int k = 0; k < kCellCount; k += 4) puzzle[k] = static_cast<std::int8_t>(1 + k % 9);
    bulk.TypeValues(puzzle);
    oneByOne.TypeValues(puzzle);
    bulk.ShowCellValues(grid);
    ShowOneByOne(oneByOne, grid);
    ExpectSameBoxes(bulk, oneByOne, grid);
}

}  // namespace
}  // namespace vexa::cli
