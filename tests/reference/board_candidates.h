#pragma once

#include "reference/mirrored_board.h"

namespace vexa {

// Rules out, in every open cell, each digit that stands in a given cell of
// its row, column (both read from cells) or box (read through the mirror,
// which the caller has just brought in step). Flags are only ever set, and
// only in cells. A given value outside 1..9 names no flag and is skipped.
void MarkCandidates(MirroredBoard& board);

}  // namespace vexa
