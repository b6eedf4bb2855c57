#pragma once

#include <array>
#include <cstdint>

namespace vexa {

// One square of the grid. Each record carries its own coordinates, so that
// a copy of it kept in another order (as the naive rules of the tests keep
// the boxes) leads back to the cell.
struct Cell {
    std::uint8_t given = 0;  // held a digit when the current analysis read the grid
    std::uint8_t found = 0;  // the singles rule wrote a digit here since the last clearing
    // excluded[d - 1] is the flag of digit d: non-zero while d is ruled out.
    std::array<std::uint8_t, 9> excluded{};
    std::int32_t value = 0;  // 0 = empty, 1..9 = digit; any integer may arrive from the boxes
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::int32_t box = 0;     // BoxOf(row, col)
    std::int32_t boxPos = 0;  // PosInBox(row, col)

    friend bool operator==(const Cell&, const Cell&) = default;
};

// The boxes are numbered like the cells inside each of them: left to right,
// top to bottom.
//
//       col 0 1 2   3 4 5   6 7 8          position inside a box
//   row 0  [ box 0 ][ box 1 ][ box 2 ]        0 1 2
//   row 3  [ box 3 ][ box 4 ][ box 5 ]        3 4 5
//   row 6  [ box 6 ][ box 7 ][ box 8 ]        6 7 8
constexpr int BoxOf(int row, int col) { return 3 * (row / 3) + col / 3; }
// The box of cell k (row-major, 0..80).
constexpr int BoxOfCell(int k) { return BoxOf(k / 9, k % 9); }
// The place of a cell inside its box.
constexpr int PosInBox(int row, int col) { return 3 * (row % 3) + col % 3; }
// The row-major index of the cell at place `pos` of box `box`.
constexpr int CellInBox(int box, int pos) { return 9 * (3 * (box / 3) + pos / 3) + 3 * (box % 3) + pos % 3; }

// Digits are 1..9; anything else names no flag and is never used as an index.
constexpr bool IsDigit(std::int32_t v) { return v >= 1 && v <= 9; }

inline bool IsCandidate(const Cell& cell, int digit) { return cell.excluded[digit - 1] == 0; }
inline void Exclude(Cell& cell, int digit) { cell.excluded[digit - 1] = 1; }

}  // namespace vexa
