#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

namespace vexa {

// A puzzle: its 81 cells row by row, each a signed byte. 0 is an empty cell
// and 1..9 a given. Text gives 0..9 only; a puzzle file (".sdk") may hold
// any signed byte, which the analysis refuses when it reads the grid.
using Puzzle = std::array<std::int8_t, kCellCount>;

}  // namespace vexa
