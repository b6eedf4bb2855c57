#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/candidate_mask.h"
#include "board/cell_set.h"
#include "board/placements.h"

namespace vexa {

// The cells of every unit by row-major index, in unit order: along a row,
// down a column, and through a box by place in the box (PosInBox).
// kUnitCells[kind][unit][pos], kind as PairUnit (Row, Column, Box).
inline constexpr auto kUnitCells = [] {
    std::array<std::array<std::array<std::uint8_t, 9>, 9>, 3> cells{};
    for (int unit = 0; unit < 9; ++unit) {
        for (int pos = 0; pos < 9; ++pos) {
            cells[0][unit][pos] = static_cast<std::uint8_t>(9 * unit + pos);
            cells[1][unit][pos] = static_cast<std::uint8_t>(9 * pos + unit);
            cells[2][unit][pos] = static_cast<std::uint8_t>(CellInBox(unit, pos));
        }
    }
    return cells;
}();

// The candidates of one press as a digit mask per cell: what the rules of
// levels 0 to 2 work on instead of the board's byte flags. A press loads it
// from the board and the boxes, lets the rules narrow it, and stores it back
// into the board once, so that the board ends exactly as if the rules had
// worked on the board itself.
struct CandidateGrid {
    std::array<DigitMask, kCellCount> candidates{};  // of each open cell; 0 for a given cell
    std::array<DigitMask, kCellCount> ruledOut{};    // digits whose flag a rule of this press set
    CellSet given{};                                 // cells whose box held a number other than 0

    bool IsGiven(int cell) const { return (given[cell >> 6] >> (cell & 63)) & 1; }
    // Sets the flags of `digits` in an open cell.
    void RuleOut(int cell, DigitMask digits) {
        candidates[cell] &= static_cast<DigitMask>(~digits);
        ruledOut[cell] |= digits;
    }

    // The grid as the press's marking pass leaves it. A cell is given when
    // its number is not 0; an open cell's candidates are the board's clear
    // flags less every digit given in its row, column or box, and those
    // digits are ruled out (as MarkCandidates sets their flags). The values
    // must lie in 0..9.
    void Load(const Board& board, const CellValues& values);
    // The same, from the board this grid's press left behind, without
    // reading it: a cell open now was open then, and its flags are then
    // clear for exactly its candidates here. Only numbers may have been
    // added to the values since.
    void LoadAfterPress(const CellValues& values);
    // Writes the grid into the board, as reading the boxes and the rules
    // would have: every cell takes its number and given flag, every flag a
    // rule set becomes 1 (others keep their byte), and found is kept.
    void Store(const CellValues& values, Board& board) const;

    friend bool operator==(const CandidateGrid&, const CandidateGrid&) = default;

   private:
    // Load's marking pass; `flagsOf(k)` gives the digits whose flags are
    // clear in cell k.
    template <typename FlagsOf>
    void Mark(const CellValues& values, FlagsOf flagsOf);
};

// What a run of presses has yet to write into the board, folded into one:
// the board is brought up to date only when something reads it, not at
// every press (most presses of a run are followed by another press).
struct BoardBacklog {
    bool pending = false;
    std::array<DigitMask, kCellCount> flagsToSet{};  // rules' flags, as their presses' Stores would set them
    CellSet found{};                                 // cells the singles rule wrote

    // One more press: its grid's flags and the cells its singles wrote.
    void Add(const CandidateGrid& grid, const PlacementLog& placements);
    // Writes it into the board as the presses' own Stores and writes would
    // have, the latest press having read `given` and left `values`; then
    // nothing is pending.
    void WriteInto(Board& board, const CellValues& values, const CellSet& given);

    friend bool operator==(const BoardBacklog&, const BoardBacklog&) = default;
};

}  // namespace vexa
