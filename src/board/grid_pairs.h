#pragma once

#include "board/candidate_grid.h"
#include "board/placements.h"

namespace vexa {

// The hidden-pair rules of PairsInColumns, PairsInRows and PairsInBoxes on
// a candidate grid: one pass over the nine units of `kind`, each unit's
// pairs tested against its candidates as they stood when its scan began,
// box pairs extended along a shared row or column. Every flag set that was
// clear is added to `log` with its pair, in the order set.
void FindHiddenPairs(CandidateGrid& grid, PairUnit kind, PairEliminationLog& log);

}  // namespace vexa
