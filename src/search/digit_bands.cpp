#include "search/digit_bands.h"

#include <bit>

#include "board/candidate_mask.h"
#include "board/vector_ops.h"

namespace vexa {
namespace {

constexpr std::uint32_t kBandMask = (1u << 27) - 1;
constexpr std::uint32_t kRowMask = 0x1FF;
// The cells of column 0 in one band; column c is this shifted by c.
constexpr std::uint32_t kColumnInBand = 1u | 1u << 9 | 1u << 18;

// The six ways three lines meet three others once each: line a meets
// kMatchings[m][a].
constexpr int kMatchings[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

struct BandTables {
    // boxesOfRow[row]: bit j set when the nine cells of `row` have one in box j.
    std::array<std::uint8_t, 512> boxesOfRow{};
    // matched[pairs]: pairs has bit 3a + b set when line a may meet line b
    // (a row of a band and a box of it, or a band and a column of a stack).
    // The digit meets each line once, so the three a go to the three b by one
    // of six matchings; matched keeps the pairs some matching possible under
    // `pairs` uses, and is 0 when there is none.
    std::array<std::uint16_t, 512> matched{};
    // keep[rowsBoxes]: the cells of the row-box pairs matched[rowsBoxes]
    // keeps, pair (r, j) standing for the three cells of row r in box j.
    std::array<std::uint32_t, 512> keep{};
    // everyFourth[digits]: bit 4e for each bit e of `digits`, the pending
    // bits of those digits in band 0.
    std::array<std::uint64_t, 512> everyFourth{};
    // peers[i]: the other cells of cell i's row and box inside the band.
    std::array<std::uint32_t, 27> peers{};
    // matchings[pairs]: bit m for each matching kMatchings[m] that uses only
    // pairs of `pairs`; matchingPairs[m], the pairs matching m uses.
    std::array<std::uint8_t, 512> matchings{};
    std::array<std::uint8_t, 512> matchingCount{};  // the matchings of matchings[pairs]
    std::array<std::uint16_t, 6> matchingPairs{};
    // minirowCells[set]: the cells of a set of minirows of a band, bit
    // 3r + j for row r in box j; columnCells[set], the cells of a set of
    // columns in a band, bit c for column c.
    std::array<std::uint32_t, 512> minirowCells{};
    std::array<std::uint32_t, 512> columnCells{};
};

constexpr BandTables MakeBandTables() {
    BandTables t;
    for (unsigned row = 0; row < 512; ++row) {
        for (unsigned j = 0; j < 3; ++j) {
            if ((row >> (3 * j)) & 7u) t.boxesOfRow[row] |= static_cast<std::uint8_t>(1u << j);
        }
    }
    for (unsigned pairs = 0; pairs < 512; ++pairs) {
        unsigned matched = 0;
        for (const auto& partner : kMatchings) {
            bool possible = true;
            for (int a = 0; a < 3; ++a) possible = possible && ((pairs >> (3 * a + partner[a])) & 1u);
            if (!possible) continue;
            t.matchings[pairs] |= static_cast<std::uint8_t>(1u << (&partner - kMatchings));
            ++t.matchingCount[pairs];
            for (int a = 0; a < 3; ++a) matched |= 1u << (3 * a + partner[a]);
        }
        t.matched[pairs] = static_cast<std::uint16_t>(matched);
        for (int p = 0; p < 9; ++p) {
            if ((matched >> p) & 1u) t.keep[pairs] |= 7u << (9 * (p / 3) + 3 * (p % 3));
        }
    }
    for (int m = 0; m < 6; ++m) {
        for (int a = 0; a < 3; ++a)
            t.matchingPairs[m] |= static_cast<std::uint16_t>(1u << (3 * a + kMatchings[m][a]));
    }
    for (unsigned digits = 0; digits < 512; ++digits) {
        for (int e = 0; e < 9; ++e) {
            if ((digits >> e) & 1u) t.everyFourth[digits] |= std::uint64_t{1} << (4 * e);
        }
    }
    for (int i = 0; i < 27; ++i) {
        const int r = i / 9, c = i % 9;
        std::uint32_t peers = kRowMask << (9 * r);
        for (int rr = 0; rr < 3; ++rr) peers |= 7u << (9 * rr + 3 * (c / 3));
        t.peers[i] = peers & ~(1u << i);
    }
    for (unsigned set = 0; set < 512; ++set) {
        for (int p = 0; p < 9; ++p) {
            if (!((set >> p) & 1u)) continue;
            t.minirowCells[set] |= 7u << (9 * (p / 3) + 3 * (p % 3));
            t.columnCells[set] |= kColumnInBand << p;
        }
    }
    return t;
}

constexpr BandTables kTables = MakeBandTables();

// The pending bits of every digit in every band.
constexpr std::uint64_t kEveryDigit = 0x777777777ull;

// The row-box pairs of a digit's word in a band: bit 3r + j when row r has a
// cell in box j.
unsigned RowsBoxes(std::uint32_t word) {
    return kTables.boxesOfRow[word & kRowMask] | kTables.boxesOfRow[(word >> 9) & kRowMask] << 3 |
           kTables.boxesOfRow[word >> 18] << 6;
}

// The columns of a digit's word in a band that hold a cell of it: bit c for
// column c.
unsigned ColumnsOf(std::uint32_t word) { return (word | word >> 9 | word >> 18) & kRowMask; }

// The band-column pairs of a digit in a stack, from its columns in each
// band: bit 3a + b when band a has a cell in the stack's column b.
unsigned StackPairs(const std::array<unsigned, 3>& columns, int stack) {
    return ((columns[0] >> (3 * stack)) & 7u) | ((columns[1] >> (3 * stack)) & 7u) << 3 |
           ((columns[2] >> (3 * stack)) & 7u) << 6;
}

// The same from the digit's words.
unsigned BandsColumns(const DigitBands::Cells& cells, int d, int stack) {
    return StackPairs({ColumnsOf(cells[0][d]), ColumnsOf(cells[1][d]), ColumnsOf(cells[2][d])}, stack);
}

constexpr int PendingBit(int digitIndex, int band) { return 4 * digitIndex + band; }

#define VEXA_INLINE __attribute__((always_inline))

#if VEXA_VECTOR
// How many digits must go into each minirow (see narrowMinirows), in
// each lane, up to four: the minirows with at least one, two, three and four.
struct MinirowCounts {
    __m128i once, twice, thrice, more;
    void Add(__m128i x) {
        more = _mm_or_si128(more, _mm_and_si128(thrice, x));
        thrice = _mm_or_si128(thrice, _mm_and_si128(twice, x));
        twice = _mm_or_si128(twice, _mm_and_si128(once, x));
        once = _mm_or_si128(once, x);
    }
    // Adds to each lane's counts those of the lane `partner` pairs it with.
    template <int partner>
    void Fold() {
        const __m128i o = _mm_shuffle_epi32(once, partner), t = _mm_shuffle_epi32(twice, partner);
        const __m128i h = _mm_shuffle_epi32(thrice, partner), m = _mm_shuffle_epi32(more, partner);
        more = _mm_or_si128(_mm_or_si128(more, m),
                            _mm_or_si128(_mm_or_si128(_mm_and_si128(thrice, o), _mm_and_si128(twice, t)),
                                         _mm_and_si128(once, h)));
        thrice = _mm_or_si128(_mm_or_si128(thrice, h),
                              _mm_or_si128(_mm_and_si128(twice, o), _mm_and_si128(once, t)));
        twice = _mm_or_si128(_mm_or_si128(twice, t), _mm_and_si128(once, o));
        once = _mm_or_si128(once, o);
    }
};
#endif

// Applies the rules until nothing changes, starting from the pending work;
// false on a contradiction. The work still to do is kept in locals that
// nothing else can reach, so that the compiler holds it in registers while
// the words are rewritten.
bool Narrow(DigitBands::Cells& cells, std::array<std::uint32_t, 3>& openCells, std::uint64_t pending,
            unsigned pendingStacks) {
    // pending: bit 4d + band, the words changed since the band rule looked
    // at them; pendingStacks: bit d, a band of digit d changed since the
    // stack rule looked at the digit.
    std::array<std::uint32_t, 3> open = openCells;
    const auto mark = [&](int d, int band) VEXA_INLINE {
        pending |= std::uint64_t{1} << PendingBit(d, band);
        pendingStacks |= 1u << d;
    };

    // Cell `bit` of `band` holds digit d alone in its row, column and box of
    // the band: it leaves the other digits and the digit leaves its column
    // in the other bands.
    const auto settle = [&](int d, int band, std::uint32_t bit) VEXA_INLINE {
        open[band] &= ~bit;
        unsigned left = 0;  // the other digits that had the cell
#if VEXA_VECTOR
        // Four digits at a time: the words of a band lie side by side.
        const __m128i bits = _mm_set1_epi32(static_cast<int>(bit));
        for (int e = 0; e < DigitBands::kDigitSlots; e += 4) {
            auto* at = reinterpret_cast<__m128i*>(&cells[band][e]);
            const __m128i words = _mm_load_si128(at);
            const __m128i without = _mm_cmpeq_epi32(_mm_and_si128(words, bits), _mm_setzero_si128());
            left |= (~static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(without))) & 0xFu) << e;
            _mm_store_si128(at, _mm_andnot_si128(bits, words));
        }
        left &= 0x1FFu;
#else
        for (int e = 0; e < 9; ++e) {
            left |= ((cells[band][e] & bit) != 0 ? 1u : 0u) << e;
            cells[band][e] &= ~bit;
        }
#endif
        cells[band][d] |= bit;
        left &= ~(1u << d);
        pending |= kTables.everyFourth[left] << band;
        pendingStacks |= left;
        // The digit leaves the cell's column in the other bands; in its own
        // band the rule above has cleared the rest of the column already.
        const std::uint32_t column = kColumnInBand << (std::countr_zero(bit) % 9);
        unsigned changed = 0;
        for (int other = 0; other < 3; ++other) {
            const std::uint32_t keep = other == band ? ~0u : ~column;
            const std::uint32_t word = cells[other][d];
            changed |= ((word & keep) != word ? 1u : 0u) << other;
            cells[other][d] = word & keep;
        }
        pending |= static_cast<std::uint64_t>(changed) << PendingBit(d, 0);
        pendingStacks |= (changed != 0 ? 1u : 0u) << d;
    };

    // The band rule for one digit in one band: keeps the cells that some
    // placement of the digit in three distinct boxes can use, and settles
    // each open cell left alone in its row.
    const auto narrowBand = [&](int d, int band) VEXA_INLINE {
        const std::uint32_t before = cells[band][d];
        const unsigned rowsBoxes = RowsBoxes(before);
        const std::uint32_t kept = before & kTables.keep[rowsBoxes];
        if (kept == 0) return false;
        pendingStacks |= (kept != before ? 1u : 0u) << d;
        cells[band][d] = kept;
        // Every row keeps a cell now. Worked out without a branch per row:
        // mostly none is alone.
        std::uint32_t alone = 0;
        for (int r = 0; r < 3; ++r) {
            const std::uint32_t row = kept & (kRowMask << (9 * r));
            alone |= (row & (row - 1)) == 0 ? row : 0;
        }
        for (alone &= open[band]; alone != 0; alone &= alone - 1) settle(d, band, alone & (~alone + 1));
        return true;
    };

    // The same rule across the bands: the digit's three columns of a stack
    // sit in three different bands.
    const auto narrowStacks = [&](int d) VEXA_INLINE {
        // The columns holding the digit in each band.
        const std::array<unsigned, 3> columns = {ColumnsOf(cells[0][d]), ColumnsOf(cells[1][d]),
                                                 ColumnsOf(cells[2][d])};
        std::array<unsigned, 3> keepColumns{};
        for (int stack = 0; stack < 3; ++stack) {
            const unsigned matched = kTables.matched[StackPairs(columns, stack)];
            if (matched == 0) return false;
            for (int band = 0; band < 3; ++band)
                keepColumns[band] |= ((matched >> (3 * band)) & 7u) << (3 * stack);
        }
        for (int band = 0; band < 3; ++band) {
            if (keepColumns[band] == columns[band]) continue;
            cells[band][d] &= keepColumns[band] * kColumnInBand;
            pending |= std::uint64_t{1} << PendingBit(d, band);
        }
        return true;
    };

    // Settles the open cells with one digit left; false when an open cell
    // has none. Sets `any` when it settled one.
    const auto settleLoneDigits = [&](unsigned bands, bool& any) VEXA_INLINE {
        for (; bands != 0; bands &= bands - 1) {
            const int band = std::countr_zero(bands);
            if (open[band] == 0) continue;
            // Cells holding at least one digit, and at least two.
            std::uint32_t once = 0, twice = 0;
            for (int d = 0; d < 9; ++d) {
                twice |= once & cells[band][d];
                once |= cells[band][d];
            }
            if ((open[band] & ~once) != 0) return false;
            for (std::uint32_t lone = open[band] & ~twice; lone != 0; lone &= lone - 1) {
                const std::uint32_t bit = lone & (~lone + 1);
                int d = 0;
                while (d < 9 && (cells[band][d] & bit) == 0) ++d;
                // A cell settled just before on the same digit took its last one.
                if (d == 9) return false;
                // Its row and box give the digit up; the band rule then finds
                // the cell alone in its row and settles it.
                cells[band][d] &= ~kTables.peers[std::countr_zero(bit)];
                mark(d, band);
                any = true;
            }
        }
        return true;
    };

    // The minirows of a band: the three cells of a row inside a box, and the
    // three cells of a column inside the band. Each holds three different
    // digits, so when three digits must go into one (each has no other place
    // in the minirow's row, or column, within the band's boxes), no other
    // digit can; four is a contradiction. A digit must go into a minirow when
    // the other two minirows of its row (or of its box's columns) have lost
    // it. Worked out for all nine digits and all eighteen minirows of a band
    // at once: row r in box j as bit 9r + 3j (the first of its cells), column
    // c as bit c. Sets `any` when it ruled a digit out.
#if VEXA_VECTOR
    const auto narrowMinirows = [&](unsigned bands, bool& any) VEXA_INLINE {
        // The minirows whose other two of their group of three (`step` bits
        // apart, the group's first at a bit of `low`) are out.
        const auto alone = [](__m128i x, __m128i low, int step) VEXA_INLINE {
            const __m128i lo = _mm_and_si128(x, low);
            const __m128i mid = _mm_and_si128(x, _mm_slli_epi32(low, 1 * step));
            const __m128i high = _mm_and_si128(x, _mm_slli_epi32(low, 2 * step));
            __m128i others = _mm_or_si128(_mm_srli_epi32(mid, step), _mm_srli_epi32(high, 2 * step));
            others = _mm_or_si128(others, _mm_or_si128(_mm_slli_epi32(lo, step), _mm_srli_epi32(high, step)));
            others =
                _mm_or_si128(others, _mm_or_si128(_mm_slli_epi32(lo, 2 * step), _mm_slli_epi32(mid, step)));
            return _mm_andnot_si128(others, x);
        };
        const __m128i rowFirsts = _mm_set1_epi32(0x1249249), rowGroups = _mm_set1_epi32(0x40201);
        const __m128i columnMask = _mm_set1_epi32(static_cast<int>(kRowMask)),
                      columnGroups = _mm_set1_epi32(0x49);
        for (; bands != 0; bands &= bands - 1) {
            const int band = std::countr_zero(bands);
            if (open[band] == 0) continue;
            __m128i rows[3], rowsMust[3], columns[3], columnsMust[3];
            const __m128i zero = _mm_setzero_si128();
            MinirowCounts rowCounts{zero, zero, zero, zero}, columnCounts{zero, zero, zero, zero};
            for (int v = 0; v < 3; ++v) {
                const __m128i w = _mm_load_si128(reinterpret_cast<const __m128i*>(&cells[band][4 * v]));
                rows[v] = _mm_and_si128(
                    _mm_or_si128(w, _mm_or_si128(_mm_srli_epi32(w, 1), _mm_srli_epi32(w, 2))), rowFirsts);
                columns[v] = _mm_and_si128(
                    _mm_or_si128(w, _mm_or_si128(_mm_srli_epi32(w, 9), _mm_srli_epi32(w, 18))), columnMask);
                rowsMust[v] = alone(rows[v], rowGroups, 3);
                columnsMust[v] = alone(columns[v], columnGroups, 1);
                rowCounts.Add(rowsMust[v]);
                columnCounts.Add(columnsMust[v]);
            }
            rowCounts.Fold<_MM_SHUFFLE(1, 0, 3, 2)>();
            rowCounts.Fold<_MM_SHUFFLE(2, 3, 0, 1)>();
            columnCounts.Fold<_MM_SHUFFLE(1, 0, 3, 2)>();
            columnCounts.Fold<_MM_SHUFFLE(2, 3, 0, 1)>();
            const __m128i more = _mm_or_si128(rowCounts.more, columnCounts.more);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(more, zero)) != 0xFFFF) return false;
            const __m128i threes = _mm_or_si128(rowCounts.thrice, columnCounts.thrice);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(threes, zero)) == 0xFFFF) continue;
            unsigned changed = 0;
            for (int v = 0; v < 3; ++v) {
                const __m128i leaveRows =
                    _mm_andnot_si128(rowsMust[v], _mm_and_si128(rows[v], rowCounts.thrice));
                const __m128i leaveColumns =
                    _mm_andnot_si128(columnsMust[v], _mm_and_si128(columns[v], columnCounts.thrice));
                __m128i out = _mm_or_si128(leaveRows, _mm_slli_epi32(leaveRows, 1));
                out = _mm_or_si128(out, _mm_or_si128(_mm_slli_epi32(leaveRows, 2), leaveColumns));
                out = _mm_or_si128(
                    out, _mm_or_si128(_mm_slli_epi32(leaveColumns, 9), _mm_slli_epi32(leaveColumns, 18)));
                auto* at = reinterpret_cast<__m128i*>(&cells[band][4 * v]);
                const __m128i w = _mm_load_si128(at);
                const __m128i kept = _mm_andnot_si128(out, w);
                const auto same =
                    static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(kept, w))));
                changed |= (~same & 0xFu) << (4 * v);
                _mm_store_si128(at, kept);
            }
            changed &= 0x1FFu;
            if (changed == 0) continue;
            pending |= kTables.everyFourth[changed] << band;
            pendingStacks |= changed;
            any = true;
        }
        return true;
    };
#else
    const auto narrowMinirows = [&](unsigned bands, bool& any) VEXA_INLINE {
        // The minirows whose other two of their group of three (`step` bits
        // apart, the group's first at a bit of `low`) are out.
        const auto alone = [](std::uint32_t x, std::uint32_t low, int step) VEXA_INLINE {
            const std::uint32_t lo = x & low, mid = x & low << step, high = x & low << 2 * step;
            const std::uint32_t others =
                mid >> step | high >> 2 * step | lo << step | high >> step | lo << 2 * step | mid << step;
            return x & ~others;
        };
        for (; bands != 0; bands &= bands - 1) {
            const int band = std::countr_zero(bands);
            if (open[band] == 0) continue;
            std::array<std::uint64_t, 9> held, must;  // rows in the low half, columns in the high
            std::uint64_t once = 0, twice = 0, thrice = 0, more = 0;
            for (int d = 0; d < 9; ++d) {
                const std::uint32_t word = cells[band][d];
                const std::uint32_t rows = (word | word >> 1 | word >> 2) & 0x1249249u;
                const std::uint32_t columns = ColumnsOf(word);
                held[d] = rows | std::uint64_t{columns} << 32;
                must[d] = alone(rows, 0x40201u, 3) | std::uint64_t{alone(columns, 0x49u, 1)} << 32;
                more |= thrice & must[d];
                thrice |= twice & must[d];
                twice |= once & must[d];
                once |= must[d];
            }
            if (more != 0) return false;
            if (thrice == 0) continue;
            for (int d = 0; d < 9; ++d) {
                const std::uint64_t leave = held[d] & thrice & ~must[d];
                if (leave == 0) continue;
                const auto rows = static_cast<std::uint32_t>(leave),
                           columns = static_cast<std::uint32_t>(leave >> 32);
                cells[band][d] &= ~(rows | rows << 1 | rows << 2 | columns * kColumnInBand);
                mark(d, band);
                any = true;
            }
        }
        return true;
    };
#endif

    // The bands changed since the singles and the minirow rule last looked
    // at them: every change passes through `pending`.
    unsigned singlesDue = 0, minirowsDue = 0;
    for (;;) {
        while (pending != 0) {
            const int p = std::countr_zero(pending);
            pending &= pending - 1;
            singlesDue |= 1u << (p & 3);
            if (!narrowBand(p >> 2, p & 3)) return false;
        }
        if (pendingStacks != 0) {
            const int d = std::countr_zero(pendingStacks);
            pendingStacks &= pendingStacks - 1;
            if (!narrowStacks(d)) return false;
            continue;
        }
        bool any = false;
        minirowsDue |= singlesDue;
        if (!settleLoneDigits(singlesDue, any)) return false;
        singlesDue = 0;
        if (any) continue;
        if (!narrowMinirows(minirowsDue, any)) return false;
        minirowsDue = 0;
        if (!any) break;
    }
    openCells = open;
    return true;
}

}  // namespace

bool DigitBands::Start(const Board& board) {
    for (auto& words : m_cells) words.fill(0);
    m_open.fill(kBandMask);
    // The given cells are settled at once, each digit leaving the other
    // cells of its row, column and box; a digit given twice in one of them
    // takes it from both, and there is no solution.
    std::array<std::array<std::uint32_t, 9>, 3> givenOut{};    // [band][d - 1]: cells the givens take d from
    std::array<std::array<std::uint32_t, 9>, 3> givenCells{};  // [band][d - 1]: the cells given d
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[static_cast<std::size_t>(k)];
        const int band = k / 27, i = k % 27;
        auto& words = m_cells[static_cast<std::size_t>(band)];
        if (cell.given) {
            if (!IsDigit(cell.value)) continue;  // no digit: an open cell with nothing left
            const int d = cell.value - 1;
            words[d] |= 1u << i;
            givenCells[band][d] |= 1u << i;
            m_open[band] &= ~(1u << i);
            givenOut[band][d] |= kTables.peers[i];
            const std::uint32_t column = kColumnInBand << (i % 9);
            for (int other = 0; other < 3; ++other) {
                if (other != band) givenOut[other][d] |= column;
            }
            continue;
        }
        unsigned offered = CandidateMask(cell);  // bit d for digit d, 1..9
        for (; offered != 0; offered &= offered - 1) words[std::countr_zero(offered) - 1] |= 1u << i;
    }
    for (int band = 0; band < 3; ++band) {
        for (int d = 0; d < 9; ++d) {
            m_cells[band][d] &= ~givenOut[band][d];
            if ((m_cells[band][d] & givenCells[band][d]) != givenCells[band][d]) return false;
        }
    }
    return Narrow(m_cells, m_open, kEveryDigit, 0x1FF);
}

bool DigitBands::Choose(int k, int d) {
    const int band = k / 27, i = k % 27, chosen = d - 1;
    const std::uint32_t bit = 1u << i;
    std::uint64_t pending = std::uint64_t{1} << PendingBit(chosen, band);
    unsigned pendingStacks = 1u << chosen;
    // The cell gives up its other digits, its row and box give up d.
    for (int e = 0; e < 9; ++e) {
        if (e != chosen && (m_cells[band][e] & bit)) {
            m_cells[band][e] &= ~bit;
            pending |= std::uint64_t{1} << PendingBit(e, band);
            pendingStacks |= 1u << e;
        }
    }
    m_cells[band][chosen] &= ~kTables.peers[i];
    return Narrow(m_cells, m_open, pending, pendingStacks);
}

int DigitBands::LowestOpenCell() const {
    for (int band = 0; band < kBandCount; ++band) {
        if (m_open[band] != 0) return 27 * band + std::countr_zero(m_open[band]);
    }
    return -1;
}

int DigitBands::NarrowestOpenCell() const {
    int firstTriple = -1;
    for (int band = 0; band < kBandCount; ++band) {
        if (m_open[band] == 0) continue;
        // Open cells with at least one, two, three and four digits left.
        std::uint32_t once = 0, twice = 0, thrice = 0, more = 0;
        for (int d = 0; d < 9; ++d) {
            const std::uint32_t word = m_cells[band][d] & m_open[band];
            more |= thrice & word;
            thrice |= twice & word;
            twice |= once & word;
            once |= word;
        }
        if (const std::uint32_t pairs = twice & ~thrice; pairs != 0)
            return 27 * band + std::countr_zero(pairs);
        if (const std::uint32_t triples = thrice & ~more; triples != 0 && firstTriple < 0)
            firstTriple = 27 * band + std::countr_zero(triples);
    }
    return firstTriple >= 0 ? firstTriple : LowestOpenCell();
}

int DigitBands::OpenCount() const {
    int count = 0;
    for (const std::uint32_t word : m_open) count += BitCount(word);
    return count;
}

unsigned DigitBands::DigitsOf(int k) const {
    const std::uint32_t bit = 1u << (k % 27);
    unsigned digits = 0;
    for (int d = 0; d < 9; ++d) {
        if (m_cells[k / 27][d] & bit) digits |= 1u << d;
    }
    return digits;
}

void DigitBands::WriteSolution(Board& board) const {
    for (int d = 0; d < 9; ++d) {
        for (int band = 0; band < kBandCount; ++band) {
            for (std::uint32_t cells = m_cells[band][d]; cells != 0; cells &= cells - 1) {
                board.cells[static_cast<std::size_t>(27 * band + std::countr_zero(cells))].value = d + 1;
            }
        }
    }
}

bool DigitBands::FewestMatchings(Split& split) const {
    // How many matchings each digit has in each band and stack, and in all
    // in each line.
    std::array<std::array<std::uint8_t, 9>, 6> counts;
    std::array<int, 6> totals{};
    for (int d = 0; d < 9; ++d) {
        std::array<unsigned, 3> columns;
        for (int band = 0; band < 3; ++band) {
            const std::uint32_t word = m_cells[band][d];
            columns[band] = ColumnsOf(word);
            counts[band][d] = kTables.matchingCount[RowsBoxes(word)];
            totals[band] += counts[band][d];
        }
        for (int stack = 0; stack < 3; ++stack) {
            counts[3 + stack][d] = kTables.matchingCount[StackPairs(columns, stack)];
            totals[3 + stack] += counts[3 + stack][d];
        }
    }
    // The line with the fewest matchings in all, not yet down to one for
    // every digit; in it, the digit with the fewest.
    int line = -1;
    for (int l = 0; l < 6; ++l) {
        if (totals[l] > 9 && (line < 0 || totals[l] < totals[line])) line = l;
    }
    if (line < 0) return false;
    int digit = -1;
    for (int d = 0; d < 9; ++d) {
        const int n = counts[line][d];
        if (n >= 2 && (digit < 0 || n < counts[line][digit])) digit = d;
    }
    const unsigned pairs =
        line < 3 ? RowsBoxes(m_cells[line][digit]) : BandsColumns(m_cells, digit, line - 3);
    split = Split{line, digit, kTables.matchings[pairs]};
    return true;
}

bool DigitBands::TakeMatching(const Split& split, int matching) {
    const unsigned pairs = kTables.matchingPairs[static_cast<std::size_t>(matching)];
    const int d = split.digit;
    std::uint64_t pending = 0;
    if (split.line < 3) {
        const int band = split.line;
        m_cells[band][d] &= kTables.minirowCells[pairs];
        pending = std::uint64_t{1} << PendingBit(d, band);
    } else {
        const int stack = split.line - 3;
        for (int band = 0; band < 3; ++band) {
            const unsigned column = (pairs >> (3 * band)) & 7u;  // one bit: the band's column in the stack
            const std::uint32_t stackCells = kTables.columnCells[7u << (3 * stack)];
            m_cells[band][d] &= ~stackCells | kTables.columnCells[column << (3 * stack)];
            pending |= std::uint64_t{1} << PendingBit(d, band);
        }
    }
    return Narrow(m_cells, m_open, pending, 1u << d);
}

}  // namespace vexa
