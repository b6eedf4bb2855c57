#include "analysis/candidates.h"

namespace vexa {
namespace {

void ExcludeDigitOf(const Cell& peer, Cell& target) {
    if (peer.given && IsDigit(peer.value)) Exclude(target, peer.value);
}

}  // namespace

void MarkCandidates(Board& board) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            Cell& cell = board.m_cells[9 * r + c];
            if (cell.given) continue;
            for (int i = 0; i < 9; ++i) ExcludeDigitOf(board.m_cells[9 * i + c], cell);
            for (int j = 0; j < 9; ++j) ExcludeDigitOf(board.m_cells[9 * r + j], cell);
            const int b = 3 * (r / 3) + c / 3;
            for (int p = 0; p < 9; ++p) ExcludeDigitOf(board.m_boxCells[9 * b + p], cell);
        }
    }
}

}  // namespace vexa
