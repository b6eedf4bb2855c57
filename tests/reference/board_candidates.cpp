#include "reference/board_candidates.h"

#include <array>

#include "board/candidate_mask.h"

namespace vexa {
namespace {

// The digit of a given cell as a mask; other cells, and values outside
// 1..9, give nothing. Worked out without branches: which cells are given
// follows no pattern that a branch predictor could learn.
DigitMask GivenDigit(const Cell& cell) {
    const auto value = static_cast<std::uint32_t>(cell.value);
    const std::uint32_t counts =
        static_cast<std::uint32_t>(cell.given != 0) & static_cast<std::uint32_t>(value - 1u < 9u);
    return static_cast<DigitMask>(counts << (value & 15u));
}

}  // namespace

// Gathers the digits given in each row and column (from the cells) and in
// each box (from the mirror), then excludes in every open cell the union of
// its three sets. Flags are only ever set here, never cleared.
void MarkCandidates(MirroredBoard& board) {
    std::array<DigitMask, 9> inRow{};
    std::array<DigitMask, 9> inColumn{};
    std::array<DigitMask, 9> inBox{};
    for (int r = 0; r < 9; ++r) {
        DigitMask row = 0;
        for (int c = 0; c < 9; ++c) {
            const DigitMask digit = GivenDigit(board.cells[9 * r + c]);
            row |= digit;
            inColumn[c] |= digit;
        }
        inRow[r] = row;
    }
    for (int b = 0; b < 9; ++b) {
        DigitMask box = 0;
        for (int p = 0; p < 9; ++p) box |= GivenDigit(board.boxCells[9 * b + p]);
        inBox[b] = box;
    }
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            Cell& cell = board.cells[9 * r + c];
            // A given cell has nothing excluded: its flags are written back as they are.
            const DigitMask seen = inRow[r] | inColumn[c] | inBox[BoxOf(r, c)];
            ExcludeDigits(cell, seen & static_cast<DigitMask>(0u - static_cast<unsigned>(cell.given == 0)));
        }
    }
}

}  // namespace vexa
