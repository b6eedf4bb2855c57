#pragma once

#include "board/placements.h"
#include "reference/mirrored_board.h"

namespace vexa {

// Hidden pairs: two digits that, within one unit, are candidates of exactly
// the same two open cells. Every other digit is then ruled out of both cells,
// in cells and in the mirror alike. Each call makes one pass over its nine
// units; every pair of a unit is tested against the candidates as they stood
// when that unit's scan began.
// With a log, every flag of cells that a call sets (one that was clear) is
// noted there with the pair that set it.
void PairsInColumns(MirroredBoard& board, PairEliminationLog* log = nullptr);  // reads cells
void PairsInRows(MirroredBoard& board, PairEliminationLog* log = nullptr);     // reads cells
// Reads boxCells, so the mirror must be in step. A pair whose two cells
// share a row (or column) also rules its two digits out of the rest of that
// row (or column) outside the box: the line extension.
void PairsInBoxes(MirroredBoard& board, PairEliminationLog* log = nullptr);

}  // namespace vexa
