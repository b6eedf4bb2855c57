#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/board.h"

namespace vexa::fuzz {

// Work of the level-3 search, the one part of a press whose cost has no
// bound but the puzzle, as the fuzz model of the search does it: each row's
// fillings counted one by one, then plain backtracking over the cells in
// row-major order, which tries every digit each cell offers that its row,
// column and box do not hold yet. The program's search narrows much more
// and never tries a digit this model would not.
struct SearchWork {
    std::int64_t rowSteps = 0;   // digits tried by the row counts
    std::int64_t cellSteps = 0;  // digits tried by the backtracking
    std::int64_t solutions = 0;
};

// How much an input may cost. While fuzzing, inputs beyond it are skipped,
// so that the fuzzer spends its time on many inputs rather than on searches
// that are long by design (tests run the empty grid and a 997-solution
// puzzle whole). Under the sanitizers the figures keep one input well under
// a second. The seed replay under ctest runs far bigger searches.
struct WorkBudget {
    std::int64_t rowSteps, cellSteps, solutions;
};
#ifdef VEXA_FUZZING
inline constexpr WorkBudget kWorkBudget{300'000, 300'000, 500};
#else
inline constexpr WorkBudget kWorkBudget{10'000'000, 10'000'000, 5'000};
#endif

using Grid = std::array<std::int32_t, kCellCount>;

// What the search must find on `board`, when the model gets there within
// the budget (`complete`): the first row, top first, whose fillings reach
// kRowFillingLimit, or else every solution in ascending row-major order.
struct ModelSearch {
    SearchWork work;
    bool complete = false;
    int overflowRow = -1;
    std::vector<Grid> solutions;  // kept only when asked for
};
ModelSearch SearchByModel(const Board& board, bool keepSolutions, const WorkBudget& budget = kWorkBudget);

// The model's work for `board` as it stands when levels 0 to 2 have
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
