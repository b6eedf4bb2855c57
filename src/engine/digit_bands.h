#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"

namespace vexa {

// The cells still open to each digit, kept band by band: a band is three
// rows, and the cells of one band are bits 9 * row-in-band + column of a
// 27-bit word, so cell k is bit k % 27 of band k / 27. Each digit holds
// exactly one cell in every row, column and box of a solution; inside a band
// that means the digit's three rows sit in three different boxes, a rule
// one table lookup applies to all nine cells of a row at once.
//
// A cell is settled once its digit is the only one left to it and the
// digit's other cells in its row, column and box are gone. Settling only
// ever removes digits that no grid agreeing with the settled cells can
// hold, so every solution below a state survives it, each exactly once.
class DigitBands {
   public:
    // What a cell may hold: a given cell its value (a value outside 1..9
    // leaves it nothing), an open cell its candidates. Then narrows; false
    // when that shows there is no solution.
    bool Start(const Board& board);
    // Settles cell k on digit d, which must still be open to it, and narrows;
    // false when that shows there is no solution below.
    bool Choose(int k, int d);

    // The lowest cell in row-major order not yet settled, or -1 when every
    // cell is.
    int LowestOpenCell() const;
    // The digits cell k may hold, as bits 0..8 for digits 1..9.
    unsigned DigitsOf(int k) const;
    // With every cell settled: writes the grid into the cell values.
    void WriteSolution(Board& board) const;

   private:
    static constexpr int kBandCount = 3;
    // One bit per digit and band, bit 4 * (d - 1) + band: the words changed
    // since the band rule last looked at them.
    using Pending = std::uint64_t;

    // Applies the band rule to every pending word and settles every cell
    // left with one digit, until nothing changes; false on a contradiction.
    bool Narrow();
    // The band rule for one digit in one band: keeps the cells that some
    // placement of the digit in three distinct boxes can use, and settles
    // each row of the band left with one cell.
    bool NarrowBand(int d, int band);
    // The same rule across the bands: the digit's three columns of a stack
    // sit in three different bands.
    bool NarrowStacks(int d);
    // Cell `bit` of `band` holds digit d alone in its row, column and box of
    // the band: it leaves the other digits and the digit leaves its column
    // in the other bands.
    void Settle(int d, int band, std::uint32_t bit);
    // Settles the open cells with one digit left; false when an open cell
    // has none. Sets `any` when it settled one.
    bool SettleLoneDigits(bool& any);

    std::array<std::array<std::uint32_t, kBandCount>, 9> m_cells{};  // [d - 1][band]
    std::array<std::uint32_t, kBandCount> m_open{};                  // cells not settled
    Pending m_pending = 0;
    unsigned m_pendingStacks = 0;  // bit d - 1: a band of digit d changed since its stacks were looked at
};

}  // namespace vexa
