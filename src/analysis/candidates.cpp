#include "analysis/candidates.h"

#include <array>

#include "board/candidate_mask.h"

namespace vexa {
namespace {

// The digit of a given cell as a mask; other cells, and values outside
// 1..9, give nothing.
DigitMask GivenDigit(const Cell& cell) { return cell.given && IsDigit(cell.value) ? DigitBit(cell.value) : 0; }

}  // namespace

// The digits given in each row and column (read from m_cells) and in each
// box (read through the mirror) are gathered once; each open cell then has
// the union of its three sets excluded. Flags are only ever set, so this
// sets exactly the flags that a peer-by-peer scan sets.
void MarkCandidates(Board& board) {
    std::array<DigitMask, 9> inRow{};
    std::array<DigitMask, 9> inColumn{};
    std::array<DigitMask, 9> inBox{};
    for (int k = 0; k < kCellCount; ++k) {
        const DigitMask digit = GivenDigit(board.m_cells[k]);
        inRow[k / 9] |= digit;
        inColumn[k % 9] |= digit;
        inBox[k / 9] |= GivenDigit(board.m_boxCells[k]);  // mirror entry k belongs to box k / 9
    }
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            Cell& cell = board.m_cells[9 * r + c];
            if (cell.given) continue;
            const DigitMask seen = inRow[r] | inColumn[c] | inBox[3 * (r / 3) + c / 3];
            for (int d = 1; d <= 9; ++d) {
                std::uint8_t& flag = cell.excluded[d - 1];
                flag = (seen & DigitBit(d)) != 0 ? 1 : flag;  // branch-free form of Exclude
            }
        }
    }
}

}  // namespace vexa
