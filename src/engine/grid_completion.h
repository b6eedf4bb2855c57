#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"
#include "engine/candidate_mask.h"

namespace vexa {

using RowDigits = std::array<std::int32_t, 9>;  // one row's digits, columns 0..8

// Answers one question of the search exactly: with rows 0..k holding given
// digits, can the rows below be filled so that the whole grid is a solution?
// A solution here is what the search combines: every row, column and box
// holds each digit once, a given cell keeps its value and an open cell takes
// one of its candidates.
//
// It works on the cells, not on row patterns: a candidate set per cell,
// narrowed by naked and hidden singles and, where those are not enough, a
// depth-first trial of the digits of the cell with the fewest candidates
// left. Every step only removes digits that no solution can put there, and
// the trial tries every digit that is left, so the answer is "no" only when
// there is no solution at all.
//
// The grids of rows 0..k are kept level by level, so that trying the next
// pattern of row k starts from the narrowed grid of rows 0..k-1. All storage
// is fixed; nothing is allocated.
class GridCompletion {
   public:
    // What each cell may hold, from the board: a given cell its value (a
    // value outside 1..9 leaves it nothing), an open cell its candidates.
    void Start(const Board& board);

    // True when rows 0..row, holding *rows[0] .. *rows[row], can be completed.
    // A level is reused while its row is the same object as at the previous
    // call, so the caller passes rows that stay in place (the search's
    // pattern tables) and calls Start again whenever their contents change.
    bool CanComplete(int row, const std::array<const RowDigits*, 9>& rows);

   private:
    struct Grid {
        std::array<DigitMask, kCellCount> cells;
        std::array<DigitMask, 27> placedIn;     // digits placed in rows 0..8, columns, boxes
        std::array<std::uint64_t, 2> unplaced;  // bit k: cell k not yet placed
        bool Unplaced(int k) const { return (unplaced[k >> 6] >> (k & 63)) & 1; }
    };
    struct Level {
        Grid grid;                       // rows 0..index-1 applied and narrowed
        const RowDigits* row = nullptr;  // the row applied to reach the next level
        bool dead = false;               // applying it met a contradiction
    };

    // Puts `digits` into row `row` of `grid` and narrows; false on a
    // contradiction.
    static bool ApplyRow(Grid& grid, int row, const RowDigits& digits);
    // Narrows by naked and hidden singles; the `pending` cells hold one
    // candidate and are still to be placed. False on a contradiction.
    static bool Narrow(Grid& grid, std::array<std::uint8_t, kCellCount>& pending, int pendingCount);
    // Depth-first trial from m_trial[depth]; keeps the first solution found.
    bool Solvable(int depth);
    bool WitnessAgrees(int row, const std::array<const RowDigits*, 9>& rows) const;

    std::array<Level, 10> m_levels;
    int m_validLevels = 0;  // m_levels[0..m_validLevels-1] hold their grids
    std::array<Grid, kCellCount + 1> m_trial;
    std::array<RowDigits, 9> m_witness;  // the latest solution found
    bool m_hasWitness = false;
};

}  // namespace vexa
