#pragma once

#include <array>

#include "board/board.h"
#include "presentation/dialog_view.h"

namespace vexa {

// Writes every non-zero cell value into its box ("%d") and both levels into
// theirs. A box whose cell holds 0 keeps whatever text it had.
void ShowGrid(const Board& board, DialogView& view);
// The same for a board whose cell values and levels are these.
void ShowGrid(const CellValues& values, std::int32_t solveLevel, std::int32_t problemLevel, DialogView& view);

// Reads all 81 boxes back into the cell values (atoi of the first five
// characters, so an empty box or a non-number gives 0). Only `value` changes.
void ReadGridFromEdits(Board& board, DialogView& view);

// The grid as the boxes show it, read as the analysis reads it (the number
// of each box, as ReadGridFromEdits takes it), for copying as text: the digit
// of a cell holding 1..9, '.' for 0 (an empty box, or one without a number).
// Nothing is changed. A box whose number lies outside 0..9 has no place in
// such a line: then `refusedCell` is the first such cell and `chars` is not
// complete.
struct GridLine {
    std::array<char, kCellCount> chars{};
    int refusedCell = -1;
};
GridLine ReadGridLine(DialogView& view);

}  // namespace vexa
