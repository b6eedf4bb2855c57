#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

namespace vexa::fuzz {

// The digits each cell of one row offers to the row's fillings, in order: a
// given cell its value (whatever it is; one outside 1..9 fills nothing), an
// open cell its candidates, ascending.
struct RowCandidates {
    std::array<std::array<std::int32_t, 9>, 9> digits{};
    std::array<int, 9> count{};
};
RowCandidates CandidatesOf(const Board& board, int row);

// A row's fillings (each of 1..9 once, every cell from its digits), counted
// by a walk over permutations that drops a digit as soon as it repeats.
struct RowFillings {
    int count = 0;           // stops at the cap
    std::int64_t steps = 0;  // cells the walk tried a digit in
    bool complete = true;    // false when the walk gave up at its step limit
};
RowFillings CountRowFillingsByWalk(const RowCandidates& row, int cap, std::int64_t stepLimit);

}  // namespace vexa::fuzz
