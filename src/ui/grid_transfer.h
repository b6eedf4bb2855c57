#pragma once

#include "board/board.h"
#include "ui/dialog_view.h"

namespace vexa {

// Writes every non-zero cell value into its box ("%d") and both levels into
// theirs. A box whose cell holds 0 keeps whatever text it had.
void ShowGrid(const Board& board, DialogView& view);

// Reads all 81 boxes back into the cell values (atoi of the first five
// characters, so an empty box or a non-number gives 0). Only `value` changes.
void ReadGridFromEdits(Board& board, DialogView& view);

}  // namespace vexa
