#pragma once

#include <array>
#include <cstdint>

namespace vexa {

// One square of the grid. The board keeps every cell twice (row-major and
// box-major), so each record carries its own coordinates: a record reached
// through either array leads back to its twin in the other.
struct Cell {
    std::uint8_t given = 0;  // held a digit when the current analysis read the grid
    std::uint8_t found = 0;  // the singles rule wrote a digit here since the last clearing
    // excluded[d - 1] is the flag of digit d: non-zero while d is ruled out.
    std::array<std::uint8_t, 9> excluded{};
    std::int32_t value = 0;  // 0 = empty, 1..9 = digit; any integer may arrive from the boxes
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::int32_t box = 0;     // 3 * (row / 3) + col / 3
    std::int32_t boxPos = 0;  // 3 * (row % 3) + col % 3, the position inside the box

    friend bool operator==(const Cell&, const Cell&) = default;
};

// Digits are 1..9; anything else names no flag and is never used as an index.
constexpr bool IsDigit(std::int32_t v) { return v >= 1 && v <= 9; }

inline bool IsCandidate(const Cell& cell, int digit) { return cell.excluded[digit - 1] == 0; }
inline void Exclude(Cell& cell, int digit) { cell.excluded[digit - 1] = 1; }

}  // namespace vexa
