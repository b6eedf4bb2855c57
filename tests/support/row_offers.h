#pragma once

#include <array>

#include "board/board.h"

namespace vexa::testing {

// What each cell of a row offers to the row's fillings, bit d for digit d,
// read straight from the cells: a given cell its own value when that is a
// digit, whatever its flags say; an open cell every digit whose flag is 0.
using RowOffers = std::array<unsigned, 9>;

inline RowOffers OffersOfRow(const Board& board, int row) {
    RowOffers offers{};
    for (int c = 0; c < 9; ++c) {
        const Cell& cell = board.cells[static_cast<std::size_t>(9 * row + c)];
        if (cell.given) {
            if (cell.value >= 1 && cell.value <= 9) offers[c] = 1u << cell.value;
            continue;
        }
        for (int d = 1; d <= 9; ++d) {
            if (cell.excluded[d - 1] == 0) offers[c] |= 1u << d;
        }
    }
    return offers;
}

// The row's fillings (each digit once, every cell from its offer), counted
// one by one, column 0 first, up to `cap`.
inline int CountFillingsOneByOne(const RowOffers& offers, int cap) {
    int count = 0;
    auto from = [&](auto& self, int col, unsigned used) -> void {
        if (col == 9) {
            ++count;
            return;
        }
        for (int d = 1; d <= 9 && count < cap; ++d) {
            const unsigned bit = 1u << d;
            if ((offers[col] & bit) && !(used & bit)) self(self, col + 1, used | bit);
        }
    };
    from(from, 0, 0);
    return count;
}

}  // namespace vexa::testing
