/*
 * Moves a whole grid between the board and the view's boxes. Showing sends the values first and
 * then the two levels; reading goes box by box through the same number scan, either into a board
 * or into a line of 81 characters.
 */
#include "presentation/grid_transfer.h"

#include "presentation/box_text.h"

namespace vexa {

void ShowGrid(const Board& board, DialogView& view) {
    CellValues values;
    for (int k = 0; k < kCellCount; ++k) values[k] = board.cells[k].value;
    ShowGrid(values, board.solveLevel, board.problemLevel, view);
}

namespace {

// A level is nearly always one digit: its text then points into a constant
// instead of being built (twice a press, both levels).
void ShowLevel(DialogView& view, LevelBox box, std::int32_t level) {
    static constexpr char kDigits[] = "0123456789";
    if (level >= 0 && level <= 9) {
        // A view of one character, with no terminator after it: level 7 points at the '7' and has
        // length 1.
        view.SetLevelText(box, {&kDigits[level], 1});
    } else {
        // Levels below 0 or above 9 are formatted into a temporary that lasts for this call.
        view.SetLevelText(box, FormatAnyInt(level).view());
    }
}

}  // namespace

void ShowGrid(const CellValues& values, std::int32_t solveLevel, std::int32_t problemLevel,
              DialogView& view) {
    view.ShowCellValues(values);
    ShowLevel(view, LevelBox::Solve, solveLevel);
    ShowLevel(view, LevelBox::Problem, problemLevel);
}

void ReadGridFromEdits(Board& board, DialogView& view) {
    for (int k = 0; k < kCellCount; ++k) board.cells[k].value = ReadCellNumber(view.GetCellText(k));
}

GridLine ReadGridLine(DialogView& view) {
    GridLine line;
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t number = ReadCellNumber(view.GetCellText(k));
        if (number < 0 || number > 9) {
            // Stops at the first refused box, so the characters from this cell on keep their
            // initial zero.
            line.refusedCell = k;
            return line;
        }
        line.chars[static_cast<std::size_t>(k)] = number == 0 ? '.' : static_cast<char>('0' + number);
    }
    return line;
}

}  // namespace vexa
