#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"

namespace vexa::fuzz {

// Work of the level-3 search, the one part of a press whose cost has no
// bound but the puzzle: the row generation visits every combination of a
// row's candidates, the combination search tests every partial choice of
// rows and records every solution.
struct SearchWork {
    std::int64_t rowVisits = 0;  // calls of the row generation
    std::int64_t checks = 0;     // partial choices the combination search tests
    std::int64_t solutions = 0;
};

// How much an input may cost. While fuzzing, inputs beyond it are skipped,
// so that the fuzzer spends its time on many inputs rather than on searches
// that are long by design (tests run the empty grid and a 997-solution
// puzzle whole). The figures count the work of the naive row generation
// and combination, which bound what the pruned search does; under the
// sanitizers they keep one input well under a second. The seed replay under
// ctest runs far bigger searches.
struct WorkBudget {
    std::int64_t rowVisits, checks, solutions;
};
#ifdef VEXA_FUZZING
inline constexpr WorkBudget kWorkBudget{300'000, 300'000, 500};
#else
inline constexpr WorkBudget kWorkBudget{10'000'000, 10'000'000, 5'000};
#endif

// The search's work for `board` as it stands when levels 0 to 2 have
// written nothing, each figure counted until it passes the budget.
SearchWork EstimateSearchWork(const Board& board, const WorkBudget& budget = kWorkBudget);

// The search's work in a run of presses on a fresh board with these values
// typed in: the presses are played out in advance with the rules of levels 0
// to 2, which are cheap, up to the one that would search. Zero for a run
// that ends without searching (a full grid, a number outside 0..9).
SearchWork EstimateRunWork(const std::array<std::int32_t, kCellCount>& values,
                           const WorkBudget& budget = kWorkBudget);

bool WithinBudget(const SearchWork& work, const WorkBudget& budget = kWorkBudget);

}  // namespace vexa::fuzz
