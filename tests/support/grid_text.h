#pragma once

#include <string>
#include <string_view>

#include "generator/solution_counter.h"

namespace vexa::testing {

// An 81-character puzzle ('1'-'9' a given, anything else empty) as a puzzle.
inline Puzzle ToGrid(std::string_view text) {
    Puzzle grid{};
    for (int k = 0; k < kCellCount; ++k) {
        const char ch = text[k];
        grid[k] = static_cast<std::int8_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
    }
    return grid;
}

// A puzzle of values 0..9 as 81 characters, '.' for 0.
inline std::string ToText(const Puzzle& grid) {
    std::string text(kCellCount, '.');
    for (int k = 0; k < kCellCount; ++k) {
        if (grid[k] != 0) text[k] = static_cast<char>('0' + grid[k]);
    }
    return text;
}

// Every row, column and box holds each digit 1..9 once.
inline bool IsCompleteGrid(const Puzzle& grid) {
    for (int unit = 0; unit < 9; ++unit) {
        unsigned row = 0, column = 0, box = 0;
        for (int i = 0; i < 9; ++i) {
            const int inBox = 9 * (3 * (unit / 3) + i / 3) + 3 * (unit % 3) + i % 3;
            for (const auto& [seen, value] :
                 {std::pair{&row, grid[9 * unit + i]}, std::pair{&column, grid[9 * i + unit]},
                  std::pair{&box, grid[inBox]}}) {
                if (value < 1 || value > 9) return false;
                *seen |= 1u << value;
            }
        }
        if (row != 0x3FE || column != 0x3FE || box != 0x3FE) return false;
    }
    return true;
}

// Every given of the puzzle stands in the grid.
inline bool Contains(const Puzzle& grid, const Puzzle& puzzle) {
    for (int k = 0; k < kCellCount; ++k) {
        if (puzzle[k] != 0 && puzzle[k] != grid[k]) return false;
    }
    return true;
}

}  // namespace vexa::testing
