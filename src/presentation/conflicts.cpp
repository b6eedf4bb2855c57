/*
 * Counts, in one pass over the values, how often each digit stands in each row, column and box,
 * and notes whether any count passes one. The later questions about a cell or a unit are answered
 * from these counts and the stored digits, without going over the grid again.
 */
#include "presentation/conflicts.h"

namespace vexa {
namespace {

// Lays the kinds end to end, nine units each: box 4 gets slot 9 * 2 + 4 = 22.
constexpr std::size_t UnitSlot(PairUnit kind, int unit) {
    return 9 * static_cast<std::size_t>(kind) + static_cast<std::size_t>(unit);
}

// The unit of each kind that holds a cell, in the order of PairUnit.
constexpr std::array<int, 3> UnitsOfCell(int cell) { return {cell / 9, cell % 9, BoxOfCell(cell)}; }

// Must keep the order of UnitsOfCell, since the loops below pair the two by index.
constexpr std::array<PairUnit, 3> kKinds{PairUnit::Row, PairUnit::Column, PairUnit::Box};

}  // namespace

GridConflicts::GridConflicts(const CellValues& values) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        const std::int32_t value = values[static_cast<std::size_t>(cell)];
        if (value < 1 || value > 9) continue;
        const auto digit = static_cast<std::uint8_t>(value);
        m_digits[static_cast<std::size_t>(cell)] = digit;
        const std::array<int, 3> units = UnitsOfCell(cell);
        for (std::size_t k = 0; k < kKinds.size(); ++k) {
            std::uint8_t& count = m_counts[UnitSlot(kKinds[k], units[k])][digit];
            // The second cell with the digit in a unit brings the count to 2 and sets the flag,
            // which stays set.
            if (++count > 1) m_any = true;
        }
    }
}

int GridConflicts::CountIn(PairUnit kind, int unit, int digit) const {
    return m_counts[UnitSlot(kind, unit)][static_cast<std::size_t>(digit)];
}

std::array<Repeat, 3> GridConflicts::RepeatsOf(int cell) const {
    std::array<Repeat, 3> repeats{};
    const std::uint8_t digit = m_digits[static_cast<std::size_t>(cell)];
    const std::array<int, 3> units = UnitsOfCell(cell);
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const int count = digit == 0 ? 0 : CountIn(kKinds[k], units[k], digit);
        // A count of 1 is the cell itself, so it is reported as 0.
        repeats[k] = Repeat{kKinds[k], static_cast<std::uint8_t>(units[k]), digit,
                            static_cast<std::uint8_t>(count > 1 ? count : 0)};
    }
    return repeats;
}

bool GridConflicts::InConflict(int cell) const {
    if (!m_any) return false;
    for (const Repeat& repeat : RepeatsOf(cell)) {
        if (repeat.count > 1) return true;
    }
    return false;
}

}  // namespace vexa
