// The headless dialog writes and reads the whole grid at once: its boxes
// must end as the same SetCellText calls, one box at a time, would leave
// them, and it must read each box's number as the analysis does.
#include "cli/headless_dialog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/text_conversion.h"
#include "support/box_texts.h"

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

// Whatever the boxes hold, reading them all at once gives what the
// analysis reads box by box.
TEST(HeadlessDialogTest, ReadCellNumbersReadsEachBoxAsReadCellNumberDoes) {
    const auto& texts = testing::kBoxTexts;
    HeadlessDialog dialog;
    auto expectReadAsEachBox = [&](const char* after) {
        CellValues numbers{};
        dialog.ReadCellNumbers(numbers);
        for (int k = 0; k < kCellCount; ++k) {
            EXPECT_EQ(numbers[k], ReadCellNumber(dialog.GetCellText(k)))
                << after << ", box " << k << ": " << dialog.GetCellText(k);
        }
    };
    for (int k = 0; k < kCellCount; ++k) dialog.SetCellText(k, texts[k % texts.size()]);
    expectReadAsEachBox("texts set");

    // Boxes written by showing values (long ones are cut, 0 keeps the
    // text) and by typing a puzzle are read as their texts too.
    const std::int32_t values[] = {0, 3, 10, -7, 123456, INT32_MIN, 9, 0};
    CellValues grid{};
    for (int k = 0; k < kCellCount; ++k) grid[k] = values[(k * 5) % std::size(values)];
    dialog.ShowCellValues(grid);
    expectReadAsEachBox("values shown");
    Puzzle puzzle{};
    for (int k = 0; k < kCellCount; k += 2) puzzle[k] = static_cast<std::int8_t>(k % 10);
    dialog.TypeValues(puzzle);
    expectReadAsEachBox("puzzle typed");
    dialog.SetCellText(4, "12345678");
    dialog.ShowCellValues(grid);
    expectReadAsEachBox("values shown over a puzzle");
}

}  // namespace
}  // namespace vexa::cli
