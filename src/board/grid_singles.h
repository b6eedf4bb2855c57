#pragma once

#include "board/candidate_grid.h"
#include "board/placements.h"

namespace vexa {

// The singles rule of ApplySingles on a candidate grid: naked singles in
// row-major order, then hidden singles by rows, by columns and by boxes,
// each unit's digits in ascending order, every sweep deciding from the grid
// as it stands (the rule rules nothing out). Adds each digit it would write
// to `log`, in the order written, and returns whether there was any; the
// board is left to the caller.
bool FindSingles(const CandidateGrid& grid, PlacementLog& log);

}  // namespace vexa
