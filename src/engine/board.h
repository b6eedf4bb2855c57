#pragma once

#include <array>
#include <cstdint>

#include "engine/cell.h"

namespace vexa {

inline constexpr int kCellCount = 81;

// One number per cell, row-major.
using CellValues = std::array<std::int32_t, kCellCount>;

// The whole puzzle state: the 81 cells twice over, plus the two levels.
//
//   cells     row-major:  index 9 * row + col
//   boxCells  box-major:  index 9 * box + boxPos, so the nine cells of a
//               box are nine consecutive records
//
//       col 0 1 2   3 4 5   6 7 8          boxPos inside a box
//   row 0  [ box 0 ][ box 1 ][ box 2 ]        0 1 2
//   row 3  [ box 3 ][ box 4 ][ box 5 ]        3 4 5
//   row 6  [ box 6 ][ box 7 ][ box 8 ]        6 7 8
//
// The mirror is a copy, not a view: it is "in step" only right after
// ClearCellValues, RefreshBoxMirror or the analysis command's marking pass
// copied cells into it. Copies always go from cells to boxCells.
struct Board {
    Board();  // every cell empty with all flags clear, both levels 0

    std::array<Cell, kCellCount> cells;
    std::array<Cell, kCellCount> boxCells;  // unfilled until the first analysis
    std::int32_t solveLevel = 0;            // level of the latest analysis that got past the full-grid check
    std::int32_t problemLevel = 0;          // highest solve level since start; never lowered

    // Index of a cell's twin in boxCells.
    static int TwinIndex(const Cell& cell) { return 9 * cell.box + cell.boxPos; }
    // Index of a mirror record's twin in cells.
    static int CellIndex(const Cell& cell) { return 9 * cell.row + cell.col; }

    // Empties every value and given flag, keeps found and excluded, and
    // brings the mirror in step.
    void ClearCellValues();
    // Copies every cell into its twin in the mirror.
    void RefreshBoxMirror();
    // The board side of the clearing command: value 0 and every flag clear
    // in cells. The mirror and both levels are left alone.
    void ClearAllCells();
};

}  // namespace vexa
