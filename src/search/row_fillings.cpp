// Counts the fillings of a row cell by cell over the sets of digits used so
// far: the number of ways to fill the first n open cells with exactly the
// digits of a set depends only on the set, so each set is carried with its
// count, and at most 2^9 sets stand for the up to 9! fillings.
#include "search/row_fillings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "board/candidate_mask.h"

namespace vexa {
namespace {

// The digits a cell offers, as bits 0..8 for digits 1..9.
unsigned OfferedDigits(const Cell& cell) {
    if (cell.given) return IsDigit(cell.value) ? 1u << (cell.value - 1) : 0u;
    return static_cast<unsigned>(CandidateMask(cell)) >> 1;
}

// The offers of the row's cells.
void ReadOffers(const Board& board, int row, std::array<unsigned, 9>& offered) {
    for (int c = 0; c < 9; ++c) {
        offered[static_cast<std::size_t>(c)] =
            OfferedDigits(board.cells[static_cast<std::size_t>(9 * row + c)]);
    }
}

// The open cells of a row and the digits left for them: cells offering one
// digit take it, the others share the digits left, renumbered 0..k-1 so that
// the sets of them index a table of 2^k. False when two cells need the same
// single digit, which leaves no filling.
struct PackedRow {
    std::array<unsigned, 9> open{};
    int k = 0;
};

bool PackRow(const std::array<unsigned, 9>& offered, PackedRow& row) {
    unsigned fixed = 0;
    for (const unsigned offer : offered) {
        if (BitCount(offer) == 1) {
            if (fixed & offer) return false;
            fixed |= offer;
        }
    }
    for (const unsigned offer : offered) {
        if (BitCount(offer) == 1) continue;
        unsigned packed = 0;
        int to = 0;
        for (int d = 0; d < 9; ++d) {
            if (fixed & (1u << d)) continue;
            packed |= ((offer >> d) & 1u) << to++;
        }
        row.open[static_cast<std::size_t>(row.k++)] = packed;
    }
    return true;
}

// (r!)^(1/r) for r = 0..9; r = 0 stands for no filling at all. Worked out
// by the compiler (Newton's method for the r-th root), so that the program
// needs no maths library.
constexpr std::array<double, 10> MakeFactorialRoots() {
    std::array<double, 10> roots{};
    double factorial = 1;
    for (int r = 1; r <= 9; ++r) {
        factorial *= r;
        double root = factorial > 1 ? factorial / r : 1;
        for (int step = 0; step < 200; ++step) {
            double power = 1;  // root^(r - 1)
            for (int i = 1; i < r; ++i) power *= root;
            root = ((r - 1) * root + factorial / power) / r;
        }
        roots[static_cast<std::size_t>(r)] = root;
    }
    return roots;
}
constexpr std::array<double, 10> kFactorialRoots = MakeFactorialRoots();

// Upper bounds of the fillings far closer than the product of the offers: a
// 0/1 square matrix whose rows hold r_1..r_n ones has at most the product of
// (r_i!)^(1/r_i) perfect matchings (Bregman's bound), and so does its
// transpose. Here the matrix is cells by digits. The first reads the offers
// as they stand, the second the packed row by digits.
double BoundByCells(const std::array<unsigned, 9>& offered) {
    double bound = 1;
    for (const unsigned offer : offered) bound *= kFactorialRoots[BitCount(offer)];
    return bound;
}

double BoundByDigits(const PackedRow& row) {
    double bound = 1;
    for (int d = 0; d < row.k; ++d) {
        int cells = 0;
        for (int i = 0; i < row.k; ++i) cells += (row.open[static_cast<std::size_t>(i)] >> d) & 1;
        bound *= kFactorialRoots[static_cast<std::size_t>(cells)];
    }
    return bound;
}

int CountFillings(const PackedRow& row, int cap) {
    const std::array<unsigned, 9>& open = row.open;
    const int k = row.k;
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
        for (unsigned free = open[BitCount(set)] & ~set; free != 0; free &= free - 1) {
            int& next = count[set | (free & (~free + 1))];
            next = next + ways < cap ? next + ways : cap;
        }
    }
    return count[sets - 1];
}

}  // namespace

int CountRowFillings(const Board& board, int row, int cap) {
    std::array<unsigned, 9> offered;
    PackedRow packed;
    if (cap <= 0) return 0;
    ReadOffers(board, row, offered);
    if (!PackRow(offered, packed)) return 0;
    return CountFillings(packed, cap);
}

bool RowFillingsReach(const Board& board, int row, int cap) {
    if (cap <= 0) return true;  // every row has 0 fillings or more
    std::array<unsigned, 9> offered;
    ReadOffers(board, row, offered);
    // The bounds are worked out in floating point: a margin keeps rounding
    // from ever skipping a count that could reach the cap.
    const double reachable = static_cast<double>(cap) * (1 - 1e-6);
    if (BoundByCells(offered) < reachable) return false;
    PackedRow packed;
    if (!PackRow(offered, packed) || BoundByDigits(packed) < reachable) return false;
    return CountFillings(packed, cap) >= cap;
}

}  // namespace vexa
