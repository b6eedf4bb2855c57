#include "analysis/singles.h"

#include <array>

#include "ui/grid_transfer.h"

namespace vexa {
namespace {

void Place(Cell& cell, int digit, bool& placed) {
    cell.value = digit;
    cell.found = 1;
    placed = true;
}

bool NakedSingles(Board& board) {
    bool placed = false;
    for (Cell& cell : board.m_cells) {
        if (cell.given) continue;
        int count = 0;
        int digit = 0;
        for (int d = 1; d <= 9; ++d) {
            if (IsCandidate(cell, d)) {
                ++count;
                digit = d;
            }
        }
        if (count == 1) Place(cell, digit, placed);
    }
    return placed;
}

// Hidden singles in one unit. `cellAt(pos)` is the record the sweep reads for
// position 0..8 of the unit; `target(pos)` is the m_cells record it writes.
// All counts are complete before the first digit of the unit is written, and
// digits are written in ascending order.
template <typename CellAt, typename Target>
bool HiddenSinglesInUnit(CellAt cellAt, Target target) {
    std::array<int, 10> count{};
    std::array<int, 10> lastPos{};
    for (int pos = 0; pos < 9; ++pos) {
        const Cell& cell = cellAt(pos);
        if (cell.given) continue;
        for (int d = 1; d <= 9; ++d) {
            if (IsCandidate(cell, d)) {
                ++count[d];
                lastPos[d] = pos;
            }
        }
    }
    bool placed = false;
    for (int d = 1; d <= 9; ++d) {
        if (count[d] == 1) Place(target(lastPos[d]), d, placed);
    }
    return placed;
}

}  // namespace

bool ApplySingles(Board& board, DialogView& view) {
    board.RefreshBoxMirror();
    auto& cells = board.m_cells;
    auto& mirror = board.m_boxCells;

    bool placed = NakedSingles(board);
    for (int r = 0; r < 9; ++r) {
        auto rowCell = [&](int c) -> Cell& { return cells[9 * r + c]; };
        placed |= HiddenSinglesInUnit(rowCell, rowCell);
    }
    for (int c = 0; c < 9; ++c) {
        auto columnCell = [&](int i) -> Cell& { return cells[9 * i + c]; };
        placed |= HiddenSinglesInUnit(columnCell, columnCell);
    }
    for (int b = 0; b < 9; ++b) {
        auto mirrorCell = [&](int p) -> const Cell& { return mirror[9 * b + p]; };
        auto twin = [&](int p) -> Cell& { return cells[Board::CellIndex(mirror[9 * b + p])]; };
        placed |= HiddenSinglesInUnit(mirrorCell, twin);
    }

    if (placed) ShowGrid(board, view);
    view.RequestRepaint();
    return placed;
}

}  // namespace vexa
