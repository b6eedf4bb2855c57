#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "board/board.h"

namespace vexa {

// A set of cells by row-major index, one bit each: bit k % 64 of word k / 64.
//
// Sweeps that act on only a few cells at random places gather them here
// first and then visit the set: testing each cell with a branch that goes
// either way at random costs a misprediction every other cell.
using CellSet = std::array<std::uint64_t, 2>;

// The cells k (0..80) for which `holds(k)` is true.
template <typename Predicate>
CellSet CellsWhere(Predicate holds) {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    for (int k = 0; k < 64; ++k) low |= std::uint64_t{static_cast<bool>(holds(k))} << k;
    for (int k = 64; k < kCellCount; ++k) high |= std::uint64_t{static_cast<bool>(holds(k))} << (k - 64);
    return {low, high};
}

// The set built sixteen cells at a time, as vector compares give them:
// `sixteen(first)` returns bit i set for cell first + i belonging, for
// first = 0, 16, .., 64 (no group straddles the two words); `lastCell` tells
// whether cell 80 belongs.
template <typename Sixteen>
CellSet CellsBySixteen(Sixteen sixteen, bool lastCell) {
    CellSet cells{};
    for (int first = 0; first + 16 <= kCellCount; first += 16)
        cells[first / 64] |= (static_cast<std::uint64_t>(sixteen(first)) & 0xFFFF) << (first % 64);
    cells[1] |= std::uint64_t{lastCell} << (kCellCount - 1 - 64);
    return cells;
}

// Calls `visit(k)` for every cell of the set in ascending order.
template <typename Visitor>
void ForEachCell(const CellSet& cells, Visitor visit) {
    for (int w = 0; w < 2; ++w) {
        for (std::uint64_t bits = cells[w]; bits != 0; bits &= bits - 1)
            visit(64 * w + std::countr_zero(bits));
    }
}

}  // namespace vexa
