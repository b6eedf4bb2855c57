#include "engine/grid_singles.h"

#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexa {
namespace {

void Note(PlacementLog& log, int cell, int digit, SingleRule rule, int unit) {
    log.Add({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit), rule,
             static_cast<std::uint8_t>(unit)});
}

// The cells with exactly one candidate.
CellSet NakedSingles(const CandidateGrid& grid) {
#if defined(__SSE2__)
    // Sixteen cells at a time: m & (m - 1) is 0 for at most one candidate,
    // m itself only for none; a movemask gathers one bit per cell.
    CellSet cells{};
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    auto naked = [&](const DigitMask* masks) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks));
        const __m128i atMostOne = _mm_cmpeq_epi16(_mm_and_si128(m, _mm_sub_epi16(m, one)), zero);
        return _mm_andnot_si128(_mm_cmpeq_epi16(m, zero), atMostOne);
    };
    for (int base = 0; base + 16 <= kCellCount; base += 16) {  // never across the two words
        const auto bits = static_cast<std::uint64_t>(_mm_movemask_epi8(
            _mm_packs_epi16(naked(&grid.candidates[base]), naked(&grid.candidates[base + 8]))));
        cells[base / 64] |= bits << (base % 64);
    }
    const DigitMask last = grid.candidates[kCellCount - 1];
    const bool lastNaked = (last != 0) & ((last & (last - 1)) == 0);
    cells[1] |= static_cast<std::uint64_t>(lastNaked) << (kCellCount - 1 - 64);
    return cells;
#else
    return CellsWhere([&](int k) {
        const DigitMask candidates = grid.candidates[k];
        return (candidates != 0) & ((candidates & (candidates - 1)) == 0);
    });
#endif
}

// Which digits are a candidate of at least one, and of at least two, cells
// of each unit, by kind (as PairUnit) and unit.
struct UnitCounts {
    std::array<std::array<DigitMask, 9>, 3> once{};
    std::array<std::array<DigitMask, 9>, 3> twice{};
};

// One row-major pass. A row, and the three boxes of a band, gather into
// accumulators of their own, so that no cell waits for the one before it.
UnitCounts CountCandidates(const CandidateGrid& grid) {
    UnitCounts counts;
    std::array<unsigned, 9> columnOnce{};
    std::array<unsigned, 9> columnTwice{};
    for (int band = 0; band < 3; ++band) {
        std::array<unsigned, 3> boxOnce{};
        std::array<unsigned, 3> boxTwice{};
        for (int r = 3 * band; r < 3 * band + 3; ++r) {
            unsigned rowOnce = 0, rowTwice = 0;
            for (int c = 0; c < 9; ++c) {
                const unsigned candidates = grid.candidates[9 * r + c];
                rowTwice |= rowOnce & candidates;
                rowOnce |= candidates;
                columnTwice[c] |= columnOnce[c] & candidates;
                columnOnce[c] |= candidates;
                boxTwice[c / 3] |= boxOnce[c / 3] & candidates;
                boxOnce[c / 3] |= candidates;
            }
            counts.once[0][r] = static_cast<DigitMask>(rowOnce);
            counts.twice[0][r] = static_cast<DigitMask>(rowTwice);
        }
        for (int i = 0; i < 3; ++i) {
            counts.once[2][3 * band + i] = static_cast<DigitMask>(boxOnce[i]);
            counts.twice[2][3 * band + i] = static_cast<DigitMask>(boxTwice[i]);
        }
    }
    for (int c = 0; c < 9; ++c) {
        counts.once[1][c] = static_cast<DigitMask>(columnOnce[c]);
        counts.twice[1][c] = static_cast<DigitMask>(columnTwice[c]);
    }
    return counts;
}

// Notes the hidden singles of one unit (digits with exactly one candidate
// cell) in ascending order.
bool HiddenSinglesInUnit(const CandidateGrid& grid, const UnitCounts& counts, PairUnit kind, int unit,
                         SingleRule rule, PlacementLog& log) {
    const int k = static_cast<int>(kind);
    DigitMask single = counts.once[k][unit] & static_cast<DigitMask>(~counts.twice[k][unit]);
    if (single == 0) return false;
    const auto& cells = kUnitCells[k][unit];
    for (; single != 0; single &= static_cast<DigitMask>(single - 1)) {
        const int d = std::countr_zero(single);
        int pos = 0;
        while ((grid.candidates[cells[pos]] & DigitBit(d)) == 0) ++pos;
        Note(log, cells[pos], d, rule, unit);
    }
    return true;
}

}  // namespace

bool FindSingles(const CandidateGrid& grid, PlacementLog& log) {
    bool placed = false;
    ForEachCell(NakedSingles(grid), [&](int k) {
        Note(log, k, std::countr_zero(grid.candidates[k]), SingleRule::Naked, 0);
        placed = true;
    });
    const UnitCounts counts = CountCandidates(grid);
    for (int r = 0; r < 9; ++r)
        placed |= HiddenSinglesInUnit(grid, counts, PairUnit::Row, r, SingleRule::Row, log);
    for (int c = 0; c < 9; ++c)
        placed |= HiddenSinglesInUnit(grid, counts, PairUnit::Column, c, SingleRule::Column, log);
    for (int b = 0; b < 9; ++b)
        placed |= HiddenSinglesInUnit(grid, counts, PairUnit::Box, b, SingleRule::Box, log);
    return placed;
}

}  // namespace vexa
