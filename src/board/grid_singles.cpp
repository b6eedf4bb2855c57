#include "board/grid_singles.h"

#include <array>
#include <bit>

#include "board/vector_ops.h"

namespace vexa {
namespace {

void Note(PlacementLog& log, int cell, int digit, SingleRule rule, int unit) {
    log.Add({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit), rule,
             static_cast<std::uint8_t>(unit)});
}

// The cells with exactly one candidate.
CellSet NakedSingles(const CandidateGrid& grid) {
#if VEXA_VECTOR
    // Sixteen cells at a time: m & (m - 1) is 0 for at most one candidate,
    // m itself only for none; a movemask gathers one bit per cell.
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const auto naked = [&](const DigitMask* masks) {
        const __m128i m = vec::Load(masks);
        const __m128i atMostOne = _mm_cmpeq_epi16(_mm_and_si128(m, _mm_sub_epi16(m, one)), zero);
        return _mm_andnot_si128(_mm_cmpeq_epi16(m, zero), atMostOne);
    };
    const auto sixteen = [&](int first) {
        return vec::LaneBits(naked(&grid.candidates[first]), naked(&grid.candidates[first + 8]));
    };
    const DigitMask last = grid.candidates[kCellCount - 1];
    return CellsBySixteen(sixteen, (last != 0) & ((last & (last - 1)) == 0));
#else
    return CellsWhere([&](int k) {
        const DigitMask candidates = grid.candidates[k];
        return (candidates != 0) & ((candidates & (candidates - 1)) == 0);
    });
#endif
}

// Which digits are a candidate of at least one, and of at least two, cells
// of each unit: rows 0..8, then columns at 9 + c, then boxes at 18 + b; the
// last five entries stay 0.
struct UnitCounts {
    std::array<DigitMask, 32> once{};
    std::array<DigitMask, 32> twice{};
};
inline constexpr int kFirstUnitOf[3] = {0, 9, 18};  // by kind, as PairUnit

#if VEXA_VECTOR
// Digits seen once and twice, lane by lane.
struct LaneCounts {
    __m128i once = _mm_setzero_si128();
    __m128i twice = _mm_setzero_si128();
    void Add(__m128i masks) {
        twice = _mm_or_si128(twice, _mm_and_si128(once, masks));
        once = _mm_or_si128(once, masks);
    }
    void Add(const LaneCounts& other) {
        twice = _mm_or_si128(_mm_or_si128(twice, other.twice), _mm_and_si128(once, other.once));
        once = _mm_or_si128(once, other.once);
    }
    template <int kLanes>
    LaneCounts ShiftedDown() const {
        return {_mm_srli_si128(once, 2 * kLanes), _mm_srli_si128(twice, 2 * kLanes)};
    }
};

// Digits seen once and twice in a list of masks.
struct Counts {
    unsigned once = 0, twice = 0;
    void Add(unsigned masks) {
        twice |= once & masks;
        once |= masks;
    }
};

// A row's first eight cells are one vector: columns 0..7 add up lane by
// lane over the rows, and each band's three rows lane by lane, then its
// boxes across lanes 0-2, 3-5 and 6-7. Column 8 and the rows are counted
// one mask at a time.
UnitCounts CountCandidates(const CandidateGrid& grid) {
    UnitCounts counts;
    LaneCounts columns;
    Counts lastColumn;
    for (int band = 0; band < 3; ++band) {
        LaneCounts bandLanes;
        Counts bandLast;
        for (int r = 3 * band; r < 3 * band + 3; ++r) {
            const DigitMask* row = &grid.candidates[9 * r];
            const __m128i firstEight = vec::Load(row);
            columns.Add(firstEight);
            bandLanes.Add(firstEight);
            lastColumn.Add(row[8]);
            bandLast.Add(row[8]);
            Counts inRow;
            for (int c = 0; c < 9; ++c) inRow.Add(row[c]);
            counts.once[r] = static_cast<DigitMask>(inRow.once);
            counts.twice[r] = static_cast<DigitMask>(inRow.twice);
        }
        LaneCounts boxes = bandLanes;
        boxes.Add(bandLanes.ShiftedDown<1>());
        boxes.Add(bandLanes.ShiftedDown<2>());
        // Lanes 0, 3 and 6 now hold boxes; lane 6 lacks column 8 (shifted
        // in as nothing), which joins it here.
        Counts right{static_cast<unsigned>(_mm_extract_epi16(boxes.once, 6)),
                     static_cast<unsigned>(_mm_extract_epi16(boxes.twice, 6))};
        right.twice |= (right.once & bandLast.once) | bandLast.twice;
        right.once |= bandLast.once;
        const int box = 18 + 3 * band;
        counts.once[box] = static_cast<DigitMask>(_mm_extract_epi16(boxes.once, 0));
        counts.twice[box] = static_cast<DigitMask>(_mm_extract_epi16(boxes.twice, 0));
        counts.once[box + 1] = static_cast<DigitMask>(_mm_extract_epi16(boxes.once, 3));
        counts.twice[box + 1] = static_cast<DigitMask>(_mm_extract_epi16(boxes.twice, 3));
        counts.once[box + 2] = static_cast<DigitMask>(right.once);
        counts.twice[box + 2] = static_cast<DigitMask>(right.twice);
    }
    vec::Store(&counts.once[9], columns.once);
    vec::Store(&counts.twice[9], columns.twice);
    counts.once[17] = static_cast<DigitMask>(lastColumn.once);
    counts.twice[17] = static_cast<DigitMask>(lastColumn.twice);
    return counts;
}

// The units holding a hidden single, one bit each by index in UnitCounts.
std::uint32_t UnitsWithHiddenSingles(const UnitCounts& counts) {
    std::uint32_t units = 0;
    for (int first = 0; first < 32; first += 8) {
        const __m128i once = vec::Load(&counts.once[first]);
        const __m128i twice = vec::Load(&counts.twice[first]);
        const __m128i none = _mm_cmpeq_epi16(_mm_andnot_si128(twice, once), _mm_setzero_si128());
        const std::uint32_t lanes = vec::LaneBits(none, none) & 0xFFu;
        units |= (~lanes & 0xFFu) << first;
    }
    return units;
}
#else
// One row-major pass.
UnitCounts CountCandidates(const CandidateGrid& grid) {
    UnitCounts counts;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const DigitMask candidates = grid.candidates[9 * r + c];
            for (const int unit : {r, 9 + c, 18 + BoxOf(r, c)}) {
                counts.twice[unit] |= counts.once[unit] & candidates;
                counts.once[unit] |= candidates;
            }
        }
    }
    return counts;
}

std::uint32_t UnitsWithHiddenSingles(const UnitCounts& counts) {
    std::uint32_t units = 0;
    for (int i = 0; i < 27; ++i) units |= std::uint32_t{(counts.once[i] & ~counts.twice[i]) != 0} << i;
    return units;
}
#endif

// Notes the hidden singles of one unit (digits with exactly one candidate
// cell) in ascending order.
void HiddenSinglesInUnit(const CandidateGrid& grid, const UnitCounts& counts, PairUnit kind, int unit,
                         SingleRule rule, PlacementLog& log) {
    const int k = static_cast<int>(kind);
    const int index = kFirstUnitOf[k] + unit;
    DigitMask single = counts.once[index] & static_cast<DigitMask>(~counts.twice[index]);
    const auto& cells = kUnitCells[k][unit];
    for (; single != 0; single &= static_cast<DigitMask>(single - 1)) {
        const int d = std::countr_zero(single);
        int pos = 0;
        while ((grid.candidates[cells[pos]] & DigitBit(d)) == 0) ++pos;
        Note(log, cells[pos], d, rule, unit);
    }
}

}  // namespace

bool FindSingles(const CandidateGrid& grid, PlacementLog& log) {
    bool placed = false;
    ForEachCell(NakedSingles(grid), [&](int k) {
        Note(log, k, std::countr_zero(grid.candidates[k]), SingleRule::Naked, 0);
        placed = true;
    });
    // Rows, then columns, then boxes, as the units are numbered: only those
    // with a hidden single are visited.
    const UnitCounts counts = CountCandidates(grid);
    constexpr SingleRule kRuleOf[3] = {SingleRule::Row, SingleRule::Column, SingleRule::Box};
    std::uint32_t units = UnitsWithHiddenSingles(counts);
    placed |= units != 0;
    for (; units != 0; units &= units - 1) {
        const int index = std::countr_zero(units);
        const int kind = index / 9;
        HiddenSinglesInUnit(grid, counts, static_cast<PairUnit>(kind), index % 9, kRuleOf[kind], log);
    }
    return placed;
}

}  // namespace vexa
