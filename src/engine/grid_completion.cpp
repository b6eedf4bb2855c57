#include "engine/grid_completion.h"

#include <bit>

namespace vexa {
namespace {

// The 20 cells that share a row, a column or a box with a cell.
constexpr auto kPeers = [] {
    std::array<std::array<std::uint8_t, 20>, kCellCount> peers{};
    for (int k = 0; k < kCellCount; ++k) {
        int n = 0;
        for (int other = 0; other < kCellCount; ++other) {
            if (other == k) continue;
            const bool sameRow = other / 9 == k / 9;
            const bool sameColumn = other % 9 == k % 9;
            const bool sameBox = other / 27 == k / 27 && other % 9 / 3 == k % 9 / 3;
            if (sameRow || sameColumn || sameBox) peers[k][n++] = static_cast<std::uint8_t>(other);
        }
    }
    return peers;
}();

// The cells of the 27 units: rows, columns, boxes.
constexpr auto kUnits = [] {
    std::array<std::array<std::uint8_t, 9>, 27> units{};
    for (int u = 0; u < 9; ++u) {
        for (int i = 0; i < 9; ++i) {
            units[u][i] = static_cast<std::uint8_t>(9 * u + i);
            units[9 + u][i] = static_cast<std::uint8_t>(9 * i + u);
            units[18 + u][i] = static_cast<std::uint8_t>(27 * (u / 3) + 3 * (u % 3) + 9 * (i / 3) + i % 3);
        }
    }
    return units;
}();

// The row, column and box of each cell, as indexes of Grid::placedIn.
constexpr auto kUnitsOf = [] {
    std::array<std::array<std::uint8_t, 3>, kCellCount> units{};
    for (int k = 0; k < kCellCount; ++k) {
        units[k] = {static_cast<std::uint8_t>(k / 9), static_cast<std::uint8_t>(9 + k % 9),
                    static_cast<std::uint8_t>(18 + 3 * (k / 27) + k % 9 / 3)};
    }
    return units;
}();

constexpr bool IsSingle(DigitMask mask) { return mask != 0 && (mask & (mask - 1)) == 0; }

}  // namespace

void GridCompletion::Start(const Board& board) {
    m_hasWitness = false;
    m_levels[0].row = nullptr;
    m_levels[0].dead = false;
    Grid& grid = m_levels[0].grid;
    std::array<std::uint8_t, kCellCount> pending;
    int pendingCount = 0;
    bool possible = true;
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        const DigitMask mask =
            cell.given ? (IsDigit(cell.value) ? DigitBit(cell.value) : DigitMask{0}) : CandidateMask(cell);
        grid.cells[k] = mask;
        if (mask == 0) possible = false;
        if (IsSingle(mask)) pending[pendingCount++] = static_cast<std::uint8_t>(k);
    }
    grid.placedIn.fill(0);
    grid.unplaced = {~std::uint64_t{0}, (std::uint64_t{1} << (kCellCount - 64)) - 1};
    m_validLevels = possible && Narrow(grid, pending, pendingCount) ? 1 : 0;
}

bool GridCompletion::CanComplete(int row, const std::array<const RowDigits*, 9>& rows) {
    if (m_validLevels == 0) return false;  // the board alone has no solution
    // The latest solution found answers for every choice it agrees with.
    if (m_hasWitness && WitnessAgrees(row, rows)) return true;
    for (int j = 0; j <= row; ++j) {
        Level& level = m_levels[j];
        if (level.row == rows[j]) {
            if (j + 1 < m_validLevels) continue;                // level j + 1 holds this row already
            if (j < m_validLevels && level.dead) return false;  // and this row was refused from level j
        }
        m_validLevels = j + 1;
        level.row = rows[j];
        level.dead = false;
        m_levels[j + 1].row = nullptr;
        Grid& next = m_levels[j + 1].grid;
        next = level.grid;
        if (!ApplyRow(next, j, *rows[j])) {
            level.dead = true;
            return false;
        }
        m_validLevels = j + 2;
    }
    m_trial[0] = m_levels[row + 1].grid;
    return Solvable(0);
}

bool GridCompletion::WitnessAgrees(int row, const std::array<const RowDigits*, 9>& rows) const {
    for (int r = 0; r <= row; ++r) {
        if (*rows[r] != m_witness[r]) return false;
    }
    return true;
}

bool GridCompletion::ApplyRow(Grid& grid, int row, const RowDigits& digits) {
    // Place the row's digits, noting those that were not placed yet by column
    // and by box: they are the ones still to leave the rest of the grid.
    std::array<DigitMask, 9> newInColumn{};
    std::array<DigitMask, 3> newInBox{};
    for (int c = 0; c < 9; ++c) {
        const int k = 9 * row + c;
        const DigitMask bit = DigitBit(digits[c]);
        if ((grid.cells[k] & bit) == 0) return false;
        if (!grid.Unplaced(k)) continue;  // narrowed to this digit and placed already
        for (const std::uint8_t unit : kUnitsOf[k]) {
            if (grid.placedIn[unit] & bit) return false;
            grid.placedIn[unit] |= bit;
        }
        grid.cells[k] = bit;
        grid.unplaced[k >> 6] &= ~(std::uint64_t{1} << (k & 63));
        newInColumn[c] = bit;
        newInBox[c / 3] |= bit;
    }
    // The row itself is full, so its peers are the cells of the other rows
    // in its columns and, within its band, in its boxes. A placed cell never
    // loses its digit here: the unit checks above refused that clash.
    std::array<std::uint8_t, kCellCount> pending;
    int pendingCount = 0;
    for (int r = 0; r < 9; ++r) {
        if (r == row) continue;
        const bool sameBand = r / 3 == row / 3;
        for (int c = 0; c < 9; ++c) {
            const DigitMask leaving = newInColumn[c] | (sameBand ? newInBox[c / 3] : DigitMask{0});
            DigitMask& mask = grid.cells[9 * r + c];
            if ((mask & leaving) == 0) continue;
            mask = static_cast<DigitMask>(mask & ~leaving);
            if (mask == 0) return false;
            if (IsSingle(mask)) pending[pendingCount++] = static_cast<std::uint8_t>(9 * r + c);
        }
    }
    return Narrow(grid, pending, pendingCount);
}

bool GridCompletion::Narrow(Grid& grid, std::array<std::uint8_t, kCellCount>& pending, int pendingCount) {
    for (;;) {
        // Naked singles: a placed digit leaves the cell's peers. A cell joins
        // `pending` only when its candidates shrink to one, which happens
        // once, so the list never holds more than the 81 cells.
        while (pendingCount > 0) {
            const int k = pending[--pendingCount];
            const DigitMask bit = grid.cells[k];
            for (const std::uint8_t unit : kUnitsOf[k]) {
                if (grid.placedIn[unit] & bit) return false;  // the digit stands in the unit already
                grid.placedIn[unit] |= bit;
            }
            grid.unplaced[k >> 6] &= ~(std::uint64_t{1} << (k & 63));
            for (const std::uint8_t peer : kPeers[k]) {
                DigitMask& mask = grid.cells[peer];
                if ((mask & bit) == 0) continue;
                mask = static_cast<DigitMask>(mask & ~bit);
                if (mask == 0) return false;
                if (IsSingle(mask)) pending[pendingCount++] = peer;
            }
        }
        // Hidden singles: a digit that has one cell left in a unit goes
        // there; a digit with none leaves no solution. A cell that already
        // holds one candidate is placed or pending.
        bool narrowed = false;
        for (int u = 0; u < 27; ++u) {
            const DigitMask placed = grid.placedIn[u];
            if (placed == kAllDigitsMask) continue;
            const auto& unit = kUnits[u];
            DigitMask once = 0, twice = 0;
            for (const std::uint8_t k : unit) {
                const DigitMask mask = grid.cells[k];
                twice |= once & mask;
                once |= mask;
            }
            if (once != kAllDigitsMask) return false;
            for (DigitMask hidden = once & ~twice & ~placed; hidden != 0; hidden &= hidden - 1) {
                const DigitMask bit = hidden & -hidden;
                int at = 0;
                while (at < 9 && (grid.cells[unit[at]] & bit) == 0) ++at;
                if (at == 9) return false;  // its one cell took another hidden digit of this unit
                DigitMask& mask = grid.cells[unit[at]];
                if (mask == bit) continue;
                mask = bit;
                pending[pendingCount++] = unit[at];
                narrowed = true;
            }
        }
        if (!narrowed) return true;
    }
}

bool GridCompletion::Solvable(int depth) {
    const Grid& grid = m_trial[depth];
    int best = -1;
    int fewest = 10;
    for (int w = 0; w < 2 && fewest > 2; ++w) {
        for (std::uint64_t bits = grid.unplaced[w]; bits != 0; bits &= bits - 1) {
            const int k = 64 * w + std::countr_zero(bits);
            const int count = std::popcount(grid.cells[k]);
            if (count < fewest) {
                fewest = count;
                best = k;
                if (count == 2) break;
            }
        }
    }
    if (best < 0) {  // every cell placed: a solution
        for (int k = 0; k < kCellCount; ++k) m_witness[k / 9][k % 9] = std::countr_zero(grid.cells[k]);
        m_hasWitness = true;
        return true;
    }
    for (DigitMask left = grid.cells[best]; left != 0; left &= left - 1) {
        Grid& next = m_trial[depth + 1];
        next = grid;
        next.cells[best] = left & -left;
        std::array<std::uint8_t, kCellCount> pending;
        pending[0] = static_cast<std::uint8_t>(best);
        if (Narrow(next, pending, 1) && Solvable(depth + 1)) return true;
    }
    return false;
}

}  // namespace vexa
