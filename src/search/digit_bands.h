#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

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

    // One digit's matchings in a band (its three rows to the band's three
    // boxes) or a stack (the stack's three bands to its three columns):
    // every solution places the digit by exactly one of them, so trying
    // each in turn splits the solutions below without losing or repeating
    // one. line: bands 0..2, then stacks 3..5; bit m of `matchings` for each
    // matching still open.
    struct Split {
        int line = -1;
        int digit = -1;
        unsigned matchings = 0;
    };
    // A split to try: in the band or stack with the fewest matchings over
    // all digits (of those where a digit has two or more left), the digit
    // with the fewest, two or more. False when every digit is down to one
    // matching everywhere.
    bool FewestMatchings(Split& split) const;
    // Keeps only matching m of the split and narrows; false when that shows
    // there is no solution below.
    bool TakeMatching(const Split& split, int matching);

    // The lowest cell in row-major order not yet settled, or -1 when every
    // cell is.
    int LowestOpenCell() const;
    // An open cell to try first when any order will do: the first with two
    // digits left if there is one, else the first with three, else the
    // lowest open cell; -1 when every cell is settled.
    int NarrowestOpenCell() const;
    // The number of cells not yet settled.
    int OpenCount() const;
    // The digits cell k may hold, as bits 0..8 for digits 1..9.
    unsigned DigitsOf(int k) const;
    // With every cell settled: writes the grid into the cell values.
    void WriteSolution(Board& board) const;

    // Each band keeps the words of the nine digits side by side, padded to
    // whole 16-byte blocks so that the digits can be cleared four at once.
    static constexpr int kDigitSlots = 12;
    using Cells = std::array<std::array<std::uint32_t, kDigitSlots>, 3>;

   private:
    static constexpr int kBandCount = 3;

    alignas(16) Cells m_cells{};                     // [band][d - 1]; the slots past digit 9 stay 0
    std::array<std::uint32_t, kBandCount> m_open{};  // cells not settled
};

}  // namespace vexa
