#pragma once

#include <array>
#include <cstdint>

#include "board/cell.h"

namespace vexa {

inline constexpr int kCellCount = 81;

// One number per cell, row-major.
using CellValues = std::array<std::int32_t, kCellCount>;

// The whole puzzle state: the 81 cells, row-major (index 9 * row + col),
// and the two levels.
struct Board {
    Board();  // every cell empty with all flags clear, both levels 0

    std::array<Cell, kCellCount> cells;
    std::int32_t solveLevel = 0;    // level of the latest analysis that got past the full-grid check
    std::int32_t problemLevel = 0;  // highest solve level since start; never lowered

    // The board side of the clearing command: value 0 and every flag clear.
    // Both levels are left alone.
    void ClearAllCells();

    friend bool operator==(const Board&, const Board&) = default;
};

}  // namespace vexa
