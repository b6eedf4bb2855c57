#pragma once

#include "board/placements.h"
#include "presentation/dialog_view.h"
#include "reference/mirrored_board.h"

namespace vexa {

// One pass of four sweeps: naked singles, then hidden singles by rows, by
// columns and by boxes. Every sweep decides from the candidates as they stood
// when the call began (a written digit rules nothing out), so a later sweep
// may write the same cell again; the last write stands. Writes `value` and
// `found` in cells only. Shows the grid if it wrote anything, always asks
// for a repaint, and returns whether it wrote a digit. Every write is added
// to `log`, if given, in the order written.
bool ApplySingles(MirroredBoard& board, DialogView& view, PlacementLog* log = nullptr);

}  // namespace vexa
