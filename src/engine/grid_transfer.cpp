/*
 * Carries the grid between board and dialog: values and both level numbers go out to the view, and
 * the boxes' numbers come back into the board or as a line of characters.
 */
#include "engine/grid_transfer.h"

#include "engine/text_conversion.h"

namespace vexa {

void ShowGrid(const Board& board, DialogView& view) {
    CellValues values;
    for (int k = 0; k < kCellCount; ++k) values[k] = board.cells[k].value;
    ShowGrid(values, board.solveLevel, board.problemLevel, view);
}

void ShowGrid(const CellValues& values, std::int32_t solveLevel, std::int32_t problemLevel,
              DialogView& view) {
    view.ShowCellValues(values);
    view.SetLevelText(LevelBox::Solve, FormatInt(solveLevel).view());
    view.SetLevelText(LevelBox::Problem, FormatInt(problemLevel).view());
}

void ReadGridFromEdits(Board& board, DialogView& view) {
    // Only the values change; the cells' other fields stay, and no 0..9 range is enforced.
    for (int k = 0; k < kCellCount; ++k) board.cells[k].value = ReadCellNumber(view.GetCellText(k));
}

GridLine ReadGridLine(DialogView& view) {
    GridLine line;
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t number = ReadCellNumber(view.GetCellText(k));
        if (number < 0 || number > 9) {
            // Reading stops at the first refused cell, so chars from k on keep their initial
            // content.
            line.refusedCell = k;
            return line;
        }
        line.chars[static_cast<std::size_t>(k)] = number == 0 ? '.' : static_cast<char>('0' + number);
    }
    return line;
}

}  // namespace vexa
