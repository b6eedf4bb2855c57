// Counts the fillings of a row cell by cell over the sets of digits used so
// far: the number of ways to fill the first n open cells with exactly the
// digits of a set depends only on the set, so each set is carried with its
// count, and at most 2^9 sets stand for the up to 9! fillings.
#include "engine/row_fillings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/candidate_mask.h"

namespace vexa {
namespace {

// kDigitCount[set]: the digits in a set of bits 0..8. A table, as a
// population count is a library call on the baseline instruction set.
constexpr auto kDigitCount = [] {
    std::array<std::uint8_t, 512> count{};
    for (unsigned set = 1; set < 512; ++set)
        count[set] = static_cast<std::uint8_t>(count[set & (set - 1)] + 1);
    return count;
}();

// The digits a cell offers, as bits 0..8 for digits 1..9.
unsigned OfferedDigits(const Cell& cell) {
    if (cell.given) return IsDigit(cell.value) ? 1u << (cell.value - 1) : 0u;
    return static_cast<unsigned>(CandidateMask(cell)) >> 1;
}

// The offers of the row's cells and their product, stopped at `cap`: no row
// has more fillings than that.
int ReadOffers(const Board& board, int row, int cap, std::array<unsigned, 9>& offered) {
    int bound = 1;
    for (int c = 0; c < 9; ++c) {
        offered[static_cast<std::size_t>(c)] =
            OfferedDigits(board.cells[static_cast<std::size_t>(9 * row + c)]);
        bound *= kDigitCount[offered[static_cast<std::size_t>(c)]];
        if (bound > cap) bound = cap;
    }
    return bound;
}

int CountFillings(const std::array<unsigned, 9>& offered, int cap) {
    // Cells offering one digit take it; the others share the digits left,
    // renumbered 0..k-1 so that the sets of them index a table of 2^k.
    unsigned fixed = 0;
    for (const unsigned offer : offered) {
        if (kDigitCount[offer] == 1) {
            if (fixed & offer) return 0;
            fixed |= offer;
        }
    }
    std::array<unsigned, 9> open{};
    int k = 0;
    for (const unsigned offer : offered) {
        if (kDigitCount[offer] == 1) continue;
        unsigned packed = 0;
        int to = 0;
        for (int d = 0; d < 9; ++d) {
            if (fixed & (1u << d)) continue;
            packed |= ((offer >> d) & 1u) << to++;
        }
        open[static_cast<std::size_t>(k++)] = packed;
    }
    // count[set]: the ways to fill the first popcount(set) open cells with
    // the digits of `set`. Each step adds a digit, so a set is complete
    // before any larger one is reached in ascending order.
    std::array<int, 512> count;
    const unsigned sets = 1u << k;
    std::fill_n(count.begin(), sets, 0);
    count[0] = 1;
    for (unsigned set = 0; set + 1 < sets; ++set) {
        const int ways = count[set];
        if (ways == 0) continue;
        for (unsigned free = open[kDigitCount[set]] & ~set; free != 0; free &= free - 1) {
            int& next = count[set | (free & (~free + 1))];
            next = next + ways < cap ? next + ways : cap;
        }
    }
    return count[sets - 1];
}

}  // namespace

int CountRowFillings(const Board& board, int row, int cap) {
    std::array<unsigned, 9> offered;
    if (ReadOffers(board, row, cap, offered) == 0) return 0;
    return CountFillings(offered, cap);
}

bool RowFillingsReach(const Board& board, int row, int cap) {
    std::array<unsigned, 9> offered;
    return ReadOffers(board, row, cap, offered) >= cap && CountFillings(offered, cap) >= cap;
}

}  // namespace vexa
