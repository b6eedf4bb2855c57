#include "board/grid_pairs.h"

#include <array>
#include <bit>

#include "board/vector_ops.h"

namespace vexa {
namespace {

// Rules `digits` out of an open cell, noting each flag that was clear, in
// ascending order of digit.
void RuleOutNoted(CandidateGrid& grid, int cell, DigitMask digits, PairElimination& note,
                  PairEliminationLog& log) {
    for (DigitMask newly = grid.candidates[cell] & digits; newly != 0;
         newly &= static_cast<DigitMask>(newly - 1)) {
        note.cell = static_cast<std::uint8_t>(cell);
        note.digit = static_cast<std::uint8_t>(std::countr_zero(newly));
        log.Add(note);
    }
    grid.RuleOut(cell, digits);
}

// Rules the pair's digits out of the open cells of a line (row or column
// `kind`, index `line`) that lie outside box `box`.
void RuleOutAlongLine(CandidateGrid& grid, PairUnit kind, int line, int box, DigitMask pair,
                      PairElimination& note, PairEliminationLog& log) {
    for (const std::uint8_t k : kUnitCells[static_cast<int>(kind)][line]) {
        if (BoxOfCell(k) == box || grid.IsGiven(k)) continue;
        RuleOutNoted(grid, k, pair, note, log);
    }
}

// places[d]: the positions (bits 0..8) of the unit where d is a candidate;
// the candidate masks of the unit's cells read crosswise.
std::array<std::uint16_t, 10> PlacesOfDigits(const CandidateGrid& grid,
                                             const std::array<std::uint8_t, 9>& cells) {
    std::array<std::uint16_t, 10> places{};
#if VEXA_VECTOR
    // The first eight masks side by side; for each digit a compare marks the
    // lanes holding it and a movemask gathers them, the ninth cell added by
    // hand.
    __m128i masks = _mm_setzero_si128();
    masks = _mm_insert_epi16(masks, grid.candidates[cells[0]], 0);
    masks = _mm_insert_epi16(masks, grid.candidates[cells[1]], 1);
    masks = _mm_insert_epi16(masks, grid.candidates[cells[2]], 2);
    masks = _mm_insert_epi16(masks, grid.candidates[cells[3]], 3);
    masks = _mm_insert_epi16(masks, grid.candidates[cells[4]], 4);
    masks = _mm_insert_epi16(masks, grid.candidates[cells[5]], 5);
    masks = _mm_insert_epi16(masks, grid.candidates[cells[6]], 6);
    masks = _mm_insert_epi16(masks, grid.candidates[cells[7]], 7);
    const unsigned ninth = grid.candidates[cells[8]];
    for (int d = 1; d <= 9; ++d) {
        const __m128i bit = _mm_set1_epi16(static_cast<short>(1 << d));
        const __m128i holds = _mm_cmpeq_epi16(_mm_and_si128(masks, bit), bit);
        const unsigned lanes = vec::LaneBits(holds, holds) & 0xFFu;
        places[d] = static_cast<std::uint16_t>(lanes | ((ninth >> d) & 1u) << 8);
    }
#else
    for (int pos = 0; pos < 9; ++pos) {
        for (DigitMask digits = grid.candidates[cells[pos]]; digits != 0;
             digits &= static_cast<DigitMask>(digits - 1)) {
            places[std::countr_zero(digits)] |= static_cast<std::uint16_t>(1u << pos);
        }
    }
#endif
    return places;
}

// Whether at least two digits can go in exactly two of the cells: a hidden
// pair needs two such digits. Most units have none, and this costs a fraction
// of reading the places of every digit.
bool TwoDigitsInTwoPlaces(const CandidateGrid& grid, const std::array<std::uint8_t, 9>& cells) {
    unsigned once = 0, twice = 0, thrice = 0;
    for (const std::uint8_t k : cells) {
        const unsigned candidates = grid.candidates[k];
        thrice |= twice & candidates;
        twice |= once & candidates;
        once |= candidates;
    }
    const unsigned inTwo = twice & ~thrice;
    return (inTwo & (inTwo - 1u)) != 0;
}

void PairsInUnit(CandidateGrid& grid, PairUnit kind, int unit, PairEliminationLog& log) {
    const auto& cells = kUnitCells[static_cast<int>(kind)][unit];
    if (!TwoDigitsInTwoPlaces(grid, cells)) return;
    const std::array<std::uint16_t, 10> places = PlacesOfDigits(grid, cells);
    std::array<int, 9> pairDigits{};
    int pairCount = 0;
    for (int d = 1; d <= 9; ++d) {
        const unsigned rest = places[d] & (places[d] - 1u);  // all but the lowest place
        if (rest != 0 && (rest & (rest - 1u)) == 0) pairDigits[pairCount++] = d;
    }
    for (int a = 0; a + 1 < pairCount; ++a) {
        for (int b = a + 1; b < pairCount; ++b) {
            const int p = pairDigits[a];
            const int q = pairDigits[b];
            if (places[p] != places[q]) continue;
            const int x = cells[std::countr_zero(places[p])];
            const int y = cells[15 - std::countl_zero(places[p])];
            PairElimination note{0,
                                 0,
                                 {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)},
                                 {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q)},
                                 kind,
                                 static_cast<std::uint8_t>(unit)};
            const auto pair = static_cast<DigitMask>(DigitBit(p) | DigitBit(q));
            const auto others = static_cast<DigitMask>(kAllDigitsMask & ~pair);
            RuleOutNoted(grid, x, others, note, log);
            RuleOutNoted(grid, y, others, note, log);
            if (kind != PairUnit::Box) continue;
            if (x / 9 == y / 9) RuleOutAlongLine(grid, PairUnit::Row, x / 9, unit, pair, note, log);
            if (x % 9 == y % 9) RuleOutAlongLine(grid, PairUnit::Column, x % 9, unit, pair, note, log);
        }
    }
}

}  // namespace

void FindHiddenPairs(CandidateGrid& grid, PairUnit kind, PairEliminationLog& log) {
    for (int unit = 0; unit < 9; ++unit) PairsInUnit(grid, kind, unit, log);
}

}  // namespace vexa
