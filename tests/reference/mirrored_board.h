#pragma once

#include <array>

#include "board/board.h"

namespace vexa {

// The board as the press once kept it, and as the naive rules of this folder
// still work on it: the 81 cells twice over.
//
//   cells     row-major:  index 9 * row + col
//   boxCells  box-major:  index 9 * box + boxPos, so the nine cells of a
//               box are nine consecutive records (see BoxOf in cell.h)
//
// The mirror is a copy, not a view: it is "in step" only right after
// ClearCellValues, RefreshBoxMirror or the naive press's marking pass copied
// cells into it. Copies always go from cells to boxCells. The program's
// press keeps no mirror; its board is the cells and the levels alone.
struct MirroredBoard : Board {
    MirroredBoard() = default;  // the mirror unfilled until it is first brought in step
    // `board` with its mirror in step.
    explicit MirroredBoard(const Board& board) : Board(board) { RefreshBoxMirror(); }

    std::array<Cell, kCellCount> boxCells;

    // Index of a cell's twin in boxCells.
    static int TwinIndex(const Cell& cell) { return 9 * cell.box + cell.boxPos; }
    // Index of a mirror record's twin in cells.
    static int CellIndex(const Cell& cell) { return 9 * cell.row + cell.col; }

    // Empties every value and given flag, keeps found and excluded, and
    // brings the mirror in step.
    void ClearCellValues() {
        for (Cell& cell : cells) {
            cell.value = 0;
            cell.given = 0;
            boxCells[TwinIndex(cell)] = cell;
        }
    }
    // Copies every cell into its twin in the mirror.
    void RefreshBoxMirror() {
        for (const Cell& cell : cells) boxCells[TwinIndex(cell)] = cell;
    }
    // Every record of the mirror is a copy of its twin.
    bool MirrorInStep() const {
        for (const Cell& cell : cells) {
            if (!(boxCells[TwinIndex(cell)] == cell)) return false;
        }
        return true;
    }
};

}  // namespace vexa
