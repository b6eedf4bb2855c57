#include "board/candidate_grid.h"

#include <cstddef>

#include "board/vector_ops.h"

namespace vexa {
namespace {

// The cells whose value is not 0.
CellSet NonZeroCells(const CellValues& values) {
#if VEXA_VECTOR
    // Sixteen values at a time: compares with 0, narrowed to one byte per
    // cell, and a movemask.
    const auto nonZero = [&](int first) {
        return ~vec::LaneBits(vec::ZeroLanes(&values[first]), vec::ZeroLanes(&values[first + 8]));
    };
    return CellsBySixteen(nonZero, values[kCellCount - 1] != 0);
#else
    return CellsWhere([&](int k) { return values[k] != 0; });
#endif
}

// kBitOf[v] = 1 << v for a value in 0..9.
constexpr std::array<DigitMask, 10> kBitOf = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};

}  // namespace

namespace {

#if VEXA_VECTOR
// Eight numbers as the eight 16-bit lanes of a vector, the first lowest.
__m128i EightLanes(const unsigned* eight) {
    return _mm_set_epi16(static_cast<short>(eight[7]), static_cast<short>(eight[6]),
                         static_cast<short>(eight[5]), static_cast<short>(eight[4]),
                         static_cast<short>(eight[3]), static_cast<short>(eight[2]),
                         static_cast<short>(eight[1]), static_cast<short>(eight[0]));
}
#endif

// The clear flags of a board's cells.
struct BoardFlags {
    const Board& board;
    unsigned One(int k) const { return CandidateMask(board.cells[k]); }
#if VEXA_VECTOR
    __m128i Eight(int first) const {
        const unsigned flags[8] = {One(first),     One(first + 1), One(first + 2), One(first + 3),
                                   One(first + 4), One(first + 5), One(first + 6), One(first + 7)};
        return EightLanes(flags);
    }
#endif
};

// The clear flags of the board a press left, read from its grid's candidates
// (only those of cells still open are asked for).
struct PressedFlags {
    const std::array<DigitMask, kCellCount>& candidates;
    unsigned One(int k) const { return candidates[k]; }
#if VEXA_VECTOR
    __m128i Eight(int first) const { return vec::Load(&candidates[first]); }
#endif
};

}  // namespace

#if VEXA_VECTOR
namespace {

// A record's first sixteen bytes hold all that Store changes (given, found,
// the nine flags, value), the rest its coordinates.
static_assert(sizeof(Cell) == 32 && offsetof(Cell, given) == 0 && offsetof(Cell, excluded) == 2 &&
              offsetof(Cell, value) == 12 && offsetof(Cell, row) == 16);

// kFlagHeads[m]: a record's head with 1 in the flag byte of each digit of
// the mask m >> 1 (digits 1..9 as bits 0..8) and 0 elsewhere.
struct alignas(16) FlagHead {
    std::array<std::uint8_t, 16> bytes{};
};
constexpr auto kFlagHeads = [] {
    std::array<FlagHead, 512> heads{};
    for (unsigned m = 0; m < 512; ++m) {
        for (unsigned i = 0; i < 9; ++i) {
            if (m & (1u << i)) heads[m].bytes[offsetof(Cell, excluded) + i] = 1;
        }
    }
    return heads;
}();

}  // namespace
#endif

void CandidateGrid::Store(const CellValues& values, Board& board) const {
#if VEXA_VECTOR
    // Each cell's head is read and written as one block.
    const __m128i keep = _mm_set_epi32(0, -1, -1, static_cast<int>(0xFFFFFF00u));  // found, flags, padding
    const __m128i zero = _mm_setzero_si128();
    for (int k = 0; k < kCellCount; ++k) {
        Cell& cell = board.cells[k];
        // A flag the rules set becomes 1 whatever its byte held; the other
        // bytes are kept.
        const __m128i set =
            _mm_load_si128(reinterpret_cast<const __m128i*>(&kFlagHeads[(ruledOut[k] >> 1) & 0x1FF]));
        const __m128i kept = _mm_andnot_si128(_mm_sub_epi8(zero, set), _mm_and_si128(vec::Load(&cell), keep));
        const std::int32_t value = values[k];
        const __m128i valueAndGiven = _mm_set_epi32(value, 0, 0, value != 0);
        vec::Store(&cell, _mm_or_si128(_mm_or_si128(kept, set), valueAndGiven));
    }
#else
    for (int k = 0; k < kCellCount; ++k) {
        Cell& cell = board.cells[k];
        WriteFlags(cell, FlagsExcluding(cell, ruledOut[k]));
        cell.value = values[k];
        cell.given = values[k] != 0 ? 1 : 0;
    }
#endif
}

template <typename FlagsOf>
void CandidateGrid::Mark(const CellValues& values, FlagsOf flagsOf) {
    // Each row and each box of a band is gathered into an accumulator of its
    // own, so that no cell waits for the one before it through memory.
    std::array<unsigned, 9> inRow{};
    std::array<unsigned, 9> inColumn{};
    std::array<unsigned, 9> inBox{};
    for (int band = 0; band < 3; ++band) {
        unsigned left = 0, middle = 0, right = 0;
        for (int r = 3 * band; r < 3 * band + 3; ++r) {
            const std::int32_t* row = &values[9 * r];
            // 0 gives bit 0, which names no digit. A table, as a shift by a
            // count held in a register costs several steps.
            const unsigned d0 = kBitOf[row[0]], d1 = kBitOf[row[1]], d2 = kBitOf[row[2]];
            const unsigned d3 = kBitOf[row[3]], d4 = kBitOf[row[4]], d5 = kBitOf[row[5]];
            const unsigned d6 = kBitOf[row[6]], d7 = kBitOf[row[7]], d8 = kBitOf[row[8]];
            left |= d0 | d1 | d2;
            middle |= d3 | d4 | d5;
            right |= d6 | d7 | d8;
            inRow[r] = d0 | d1 | d2 | d3 | d4 | d5 | d6 | d7 | d8;
            inColumn[0] |= d0, inColumn[1] |= d1, inColumn[2] |= d2;
            inColumn[3] |= d3, inColumn[4] |= d4, inColumn[5] |= d5;
            inColumn[6] |= d6, inColumn[7] |= d7, inColumn[8] |= d8;
        }
        inBox[3 * band] = left;
        inBox[3 * band + 1] = middle;
        inBox[3 * band + 2] = right;
    }
    given = NonZeroCells(values);
    // A given cell has no candidates and keeps its flags as they are.
    auto markCell = [&](int k, unsigned seen) {
        const unsigned open = 0u - static_cast<unsigned>(values[k] == 0);
        ruledOut[k] = static_cast<DigitMask>(seen & open & kAllDigitsMask);
        candidates[k] = static_cast<DigitMask>(flagsOf.One(k) & ~seen & open);
    };
#if VEXA_VECTOR
    // A row's first eight cells side by side; the ninth on its own.
    const __m128i columns = EightLanes(inColumn.data());
    const __m128i allDigits = _mm_set1_epi16(static_cast<short>(kAllDigitsMask));
    for (int band = 0; band < 3; ++band) {
        const unsigned boxesOfBand[8] = {inBox[3 * band],     inBox[3 * band],     inBox[3 * band],
                                         inBox[3 * band + 1], inBox[3 * band + 1], inBox[3 * band + 1],
                                         inBox[3 * band + 2], inBox[3 * band + 2]};
        const __m128i columnsAndBoxes = _mm_or_si128(columns, EightLanes(boxesOfBand));
        for (int r = 3 * band; r < 3 * band + 3; ++r) {
            const int first = 9 * r;
            const __m128i open = vec::ZeroLanes(&values[first]);
            const __m128i seen = _mm_or_si128(columnsAndBoxes, _mm_set1_epi16(static_cast<short>(inRow[r])));
            const __m128i flags = flagsOf.Eight(first);
            vec::Store(&ruledOut[first], _mm_and_si128(_mm_and_si128(seen, open), allDigits));
            vec::Store(&candidates[first], _mm_and_si128(_mm_andnot_si128(seen, flags), open));
            markCell(first + 8, inRow[r] | inColumn[8] | inBox[3 * band + 2]);
        }
    }
#else
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) markCell(9 * r + c, inRow[r] | inColumn[c] | inBox[BoxOf(r, c)]);
    }
#endif
}

void CandidateGrid::Load(const Board& board, const CellValues& values) { Mark(values, BoardFlags{board}); }

void CandidateGrid::LoadAfterPress(const CellValues& values) {
    // The candidates are read before they are written, eight cells at a time
    // and each cell from its own place: a copy is not needed.
    Mark(values, PressedFlags{candidates});
}

void BoardBacklog::Add(const CandidateGrid& grid, const PlacementLog& placements) {
    pending = true;
    for (int k = 0; k < kCellCount; ++k) flagsToSet[k] |= grid.ruledOut[k];
    for (const Placement& placement : placements.entries()) {
        found[placement.cell >> 6] |= std::uint64_t{1} << (placement.cell & 63);
    }
}

void BoardBacklog::WriteInto(Board& board, const CellValues& values, const CellSet& given) {
    CandidateGrid folded;
    folded.ruledOut = flagsToSet;
    folded.Store(values, board);
    // Store takes a cell as given when its value is not 0; the latest press
    // read fewer, as its singles wrote the rest.
    for (int k = 0; k < kCellCount; ++k) {
        board.cells[k].given = static_cast<std::uint8_t>((given[k >> 6] >> (k & 63)) & 1);
    }
    ForEachCell(found, [&](int k) { board.cells[k].found = 1; });
    *this = BoardBacklog{};
}

}  // namespace vexa
