// The headless dialog writes the whole grid at once; its boxes must end as
// the same calls of SetCellText, one box at a time, would leave them.
#include "cli/headless_dialog.h"

#include <gtest/gtest.h>

#include <climits>

namespace vexa::cli {
namespace {

// Boxes already holding texts of every kind, then values of every kind:
// 0 (the box keeps its text), digits, and numbers of any length and sign.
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
    for (int k = 0; k < kCellCount; ++k) {
        if (grid[k] != 0) oneByOne.SetCellText(k, std::to_string(grid[k]));
    }
    for (int k = 0; k < kCellCount; ++k) {
        EXPECT_EQ(bulk.GetCellText(k), oneByOne.GetCellText(k)) << "box " << k << ", value " << grid[k];
    }
}

}  // namespace
}  // namespace vexa::cli
