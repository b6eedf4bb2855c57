#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"
#include "engine/pattern_search.h"

namespace vexa::fuzz {

// The digits the row generation tries in each cell of one row, in order: a
// given cell offers its value (whatever it is), an open cell its candidates.
struct RowCandidates {
    std::array<std::array<std::int32_t, 9>, 9> digits{};
    std::array<int, 9> count{};
};
RowCandidates CandidatesOf(const Board& board, int row);

// A row's fillings (each of 1..9 once, every cell from its digits), found
// without the pattern generator by a walk over permutations that prunes a
// digit as soon as it repeats, in ascending order.
struct RowFillings {
    int count = 0;  // stops at kPatternCapacity + 1, where the generator gives up
    // Calls the naive generation makes, one per partial combination of
    // candidates: all of them, or, when it gives up, those up to the filling
    // it cannot store.
    std::int64_t visits = 0;
};
// Writes up to kPatternCapacity fillings to `out` when it is given. Gives up
// once the walk has taken more than `visitLimit` steps: the generation then
// visits more than that too, and `visits` only says so.
RowFillings FindRowFillings(const RowCandidates& row, std::int64_t visitLimit, RowDigits* out = nullptr);

// Whether `digits` is a filling of the row.
bool IsFillingOf(const RowCandidates& row, const RowDigits& digits);

}  // namespace vexa::fuzz
