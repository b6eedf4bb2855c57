#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/placements.h"

namespace vexa {

// A digit that stands more than once in one unit: the unit (its kind and
// index 0..8), the digit and how many cells of the unit hold it.
struct Repeat {
    PairUnit kind;
    std::uint8_t unit;
    std::uint8_t digit;
    std::uint8_t count;
    friend bool operator==(const Repeat&, const Repeat&) = default;
};

// The repeats of a grid's digits, found from the 81 values as the analysis
// would read them. Only the digits 1..9 count: 0 is an empty cell, and a
// value outside 0..9 (which the analysis refuses) repeats nothing and
// stands in no repeat.
class GridConflicts {
   public:
    GridConflicts() = default;  // an empty grid: no repeat
    explicit GridConflicts(const CellValues& values);

    // Whether any digit stands twice in a unit.
    bool any() const { return m_any; }
    // Whether the cell's digit stands more than once in its row, column or box.
    bool InConflict(int cell) const;
    // The repeats the cell's digit is part of: in its row, its column and
    // its box, in that order; a repeat with count 0 where there is none.
    std::array<Repeat, 3> RepeatsOf(int cell) const;
    // How many cells of a unit hold the digit (1..9).
    int CountIn(PairUnit kind, int unit, int digit) const;
    // Every repeat of the grid through `visit(const Repeat&)`: rows 1 to 9,
    // then columns, then boxes, each with its digits in ascending order.
    template <typename Visit>
    void ForEachRepeat(Visit visit) const {
        for (const PairUnit kind : {PairUnit::Row, PairUnit::Column, PairUnit::Box}) {
            for (int unit = 0; unit < 9; ++unit) {
                for (int digit = 1; digit <= 9; ++digit) {
                    const int count = CountIn(kind, unit, digit);
                    if (count > 1) {
                        visit(Repeat{kind, static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(digit),
                                     static_cast<std::uint8_t>(count)});
                    }
                }
            }
        }
    }

    friend bool operator==(const GridConflicts&, const GridConflicts&) = default;

   private:
    // For each of the 27 units (rows 0..8, columns 9..17, boxes 18..26), how
    // many of its cells hold each digit; index 0 is unused.
    std::array<std::array<std::uint8_t, 10>, 27> m_counts{};
    std::array<std::uint8_t, kCellCount> m_digits{};  // the cell's digit, 0 for any other value
    bool m_any = false;
};

}  // namespace vexa
