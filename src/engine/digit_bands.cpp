#include "engine/digit_bands.h"

#include <bit>

namespace vexa {
namespace {

constexpr std::uint32_t kBandMask = (1u << 27) - 1;
constexpr std::uint32_t kRowMask = 0x1FF;
// The cells of column 0 in one band; column c is this shifted by c.
constexpr std::uint32_t kColumnInBand = 1u | 1u << 9 | 1u << 18;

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
};

constexpr BandTables MakeBandTables() {
    BandTables t;
    for (unsigned row = 0; row < 512; ++row) {
        for (unsigned j = 0; j < 3; ++j) {
            if ((row >> (3 * j)) & 7u) t.boxesOfRow[row] |= static_cast<std::uint8_t>(1u << j);
        }
    }
    constexpr int kMatchings[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (unsigned pairs = 0; pairs < 512; ++pairs) {
        unsigned matched = 0;
        for (const auto& partner : kMatchings) {
            bool possible = true;
            for (int a = 0; a < 3; ++a) possible = possible && ((pairs >> (3 * a + partner[a])) & 1u);
            if (!possible) continue;
            for (int a = 0; a < 3; ++a) matched |= 1u << (3 * a + partner[a]);
        }
        t.matched[pairs] = static_cast<std::uint16_t>(matched);
        for (int p = 0; p < 9; ++p) {
            if ((matched >> p) & 1u) t.keep[pairs] |= 7u << (9 * (p / 3) + 3 * (p % 3));
        }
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
    return t;
}

constexpr BandTables kTables = MakeBandTables();

// The pending bits of every digit in every band.
constexpr std::uint64_t kEveryDigit = 0x777777777ull;

constexpr int PendingBit(int digitIndex, int band) { return 4 * digitIndex + band; }

}  // namespace

bool DigitBands::Start(const Board& board) {
    for (auto& bands : m_cells) bands.fill(0);
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[static_cast<std::size_t>(k)];
        const std::uint32_t bit = 1u << (k % 27);
        for (int d = 1; d <= 9; ++d) {
            const bool offered = cell.given ? cell.value == d : IsCandidate(cell, d);
            if (offered) m_cells[d - 1][k / 27] |= bit;
        }
    }
    m_open.fill(kBandMask);
    m_pending = kEveryDigit;
    m_pendingStacks = 0x1FF;
    return Narrow();
}

bool DigitBands::Choose(int k, int d) {
    const int band = k / 27, i = k % 27;
    const std::uint32_t bit = 1u << i;
    for (int e = 0; e < 9; ++e) {
        if (e != d - 1 && (m_cells[e][band] & bit)) {
            m_cells[e][band] &= ~bit;
            m_pending |= std::uint64_t{1} << PendingBit(e, band);
            m_pendingStacks |= 1u << e;
        }
    }
    m_cells[d - 1][band] &= ~kTables.peers[i];
    m_pending |= std::uint64_t{1} << PendingBit(d - 1, band);
    m_pendingStacks |= 1u << (d - 1);
    return Narrow();
}

bool DigitBands::Narrow() {
    for (;;) {
        while (m_pending != 0) {
            const int p = std::countr_zero(m_pending);
            m_pending &= m_pending - 1;
            if (!NarrowBand(p >> 2, p & 3)) return false;
        }
        if (m_pendingStacks != 0) {
            const int d = std::countr_zero(m_pendingStacks);
            m_pendingStacks &= m_pendingStacks - 1;
            if (!NarrowStacks(d)) return false;
            continue;
        }
        bool any = false;
        if (!SettleLoneDigits(any)) return false;
        if (!any) return true;
    }
}

bool DigitBands::NarrowBand(int d, int band) {
    const std::uint32_t before = m_cells[d][band];
    const unsigned rowsBoxes = kTables.boxesOfRow[before & kRowMask] |
                               kTables.boxesOfRow[(before >> 9) & kRowMask] << 3 |
                               kTables.boxesOfRow[before >> 18] << 6;
    const std::uint32_t cells = before & kTables.keep[rowsBoxes];
    if (cells == 0) return false;
    m_pendingStacks |= (cells != before ? 1u : 0u) << d;
    m_cells[d][band] = cells;
    // Every row keeps a cell now; the open cells left alone in their rows
    // settle. Worked out without a branch per row: mostly there are none.
    std::uint32_t alone = 0;
    for (int r = 0; r < 3; ++r) {
        const std::uint32_t row = cells & (kRowMask << (9 * r));
        alone |= (row & (row - 1)) == 0 ? row : 0;
    }
    for (alone &= m_open[band]; alone != 0; alone &= alone - 1) Settle(d, band, alone & (~alone + 1));
    return true;
}

bool DigitBands::NarrowStacks(int d) {
    std::array<unsigned, kBandCount> columns;  // the columns holding the digit in each band
    for (int band = 0; band < kBandCount; ++band) {
        const std::uint32_t cells = m_cells[d][band];
        columns[band] = (cells | cells >> 9 | cells >> 18) & kRowMask;
    }
    std::array<unsigned, kBandCount> keepColumns{};
    for (int stack = 0; stack < 3; ++stack) {
        const unsigned pairs = ((columns[0] >> (3 * stack)) & 7u) | ((columns[1] >> (3 * stack)) & 7u) << 3 |
                               ((columns[2] >> (3 * stack)) & 7u) << 6;
        const unsigned matched = kTables.matched[pairs];
        if (matched == 0) return false;
        for (int band = 0; band < kBandCount; ++band)
            keepColumns[band] |= ((matched >> (3 * band)) & 7u) << (3 * stack);
    }
    for (int band = 0; band < kBandCount; ++band) {
        if (keepColumns[band] == columns[band]) continue;
        m_cells[d][band] &= keepColumns[band] * kColumnInBand;
        m_pending |= std::uint64_t{1} << PendingBit(d, band);
    }
    return true;
}

void DigitBands::Settle(int d, int band, std::uint32_t bit) {
    m_open[band] &= ~bit;
    // Every other digit leaves the cell; `left` gathers the digits that had it.
    unsigned left = 0;
    for (int e = 0; e < 9; ++e) {
        left |= ((m_cells[e][band] & bit) != 0 ? 1u : 0u) << e;
        m_cells[e][band] &= ~bit;
    }
    m_cells[d][band] |= bit;
    left &= ~(1u << d);
    m_pending |= kTables.everyFourth[left] << band;
    m_pendingStacks |= left;
    // The digit leaves the cell's column in the other bands.
    const std::uint32_t column = kColumnInBand << (std::countr_zero(bit) % 9);
    for (int other = 0; other < kBandCount; ++other) {
        if (other != band && (m_cells[d][other] & column)) {
            m_cells[d][other] &= ~column;
            m_pending |= std::uint64_t{1} << PendingBit(d, other);
            m_pendingStacks |= 1u << d;
        }
    }
}

bool DigitBands::SettleLoneDigits(bool& any) {
    for (int band = 0; band < kBandCount; ++band) {
        if (m_open[band] == 0) continue;
        // Cells holding at least one digit, and at least two.
        std::uint32_t once = 0, twice = 0;
        for (int d = 0; d < 9; ++d) {
            twice |= once & m_cells[d][band];
            once |= m_cells[d][band];
        }
        if ((m_open[band] & ~once) != 0) return false;
        for (std::uint32_t lone = m_open[band] & ~twice; lone != 0; lone &= lone - 1) {
            const std::uint32_t bit = lone & (~lone + 1);
            int d = 0;
            while (d < 9 && (m_cells[d][band] & bit) == 0) ++d;
            // A cell settled just before on the same digit took its last one.
            if (d == 9) return false;
            // Its row and box give the digit up; the band rule then finds the
            // cell alone in its row and settles it.
            m_cells[d][band] &= ~kTables.peers[std::countr_zero(bit)];
            m_pending |= std::uint64_t{1} << PendingBit(d, band);
            m_pendingStacks |= 1u << d;
            any = true;
        }
    }
    return true;
}

int DigitBands::LowestOpenCell() const {
    for (int band = 0; band < kBandCount; ++band) {
        if (m_open[band] != 0) return 27 * band + std::countr_zero(m_open[band]);
    }
    return -1;
}

unsigned DigitBands::DigitsOf(int k) const {
    const std::uint32_t bit = 1u << (k % 27);
    unsigned digits = 0;
    for (int d = 0; d < 9; ++d) {
        if (m_cells[d][k / 27] & bit) digits |= 1u << d;
    }
    return digits;
}

void DigitBands::WriteSolution(Board& board) const {
    for (int d = 0; d < 9; ++d) {
        for (int band = 0; band < kBandCount; ++band) {
            for (std::uint32_t cells = m_cells[d][band]; cells != 0; cells &= cells - 1) {
                board.cells[static_cast<std::size_t>(27 * band + std::countr_zero(cells))].value = d + 1;
            }
        }
    }
}

}  // namespace vexa
