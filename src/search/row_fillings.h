#pragma once

#include "board/board.h"

namespace vexa {

// The number of ways to fill `row` with each digit 1..9 once, where a given
// cell offers its own value (even where its flags exclude it) and an open
// cell offers its candidates, counted up to `cap` and reported as `cap` from
// there on. Only the row's own cells are looked at.
int CountRowFillings(const Board& board, int row, int cap);

// Whether the row has `cap` fillings or more. Mostly answered by an upper
// bound of the fillings worked out from the offers' sizes; counted only when
// that bound reaches `cap`.
bool RowFillingsReach(const Board& board, int row, int cap);

}  // namespace vexa
