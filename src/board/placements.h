#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace vexa {

// The sweep of the singles rule that wrote a digit.
enum class SingleRule : std::uint8_t {
    Naked,   // the cell had one candidate left
    Row,     // the digit had one open place left in a row
    Column,  // ... in a column
    Box,     // ... in a box
};

// One digit written by the singles rule, in the order written.
struct Placement {
    std::uint8_t cell;   // 0..80, row-major
    std::uint8_t digit;  // 1..9
    SingleRule rule;
    std::uint8_t unit;  // the row, column or box (0..8) of a hidden single; 0 for a naked one
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Every digit one press wrote, in order, a later write of the same cell
// again. Each of the four sweeps writes a cell at most once per digit of a
// unit, so one singles call writes at most 4 * 81 digits; only the last
// call of a press writes anything.
class PlacementLog {
   public:
    static constexpr int kCapacity = 4 * 81;

    void Clear() { m_count = 0; }
    void Add(const Placement& placement) {
        // The count is written after the entry's bytes, which could alias
        // it: a loop of Adds then keeps the count in a register.
        const int count = m_count;
        if (count < kCapacity) {
            m_entries[count] = placement;
            m_count = count + 1;
        }
    }
    std::span<const Placement> entries() const {
        return {m_entries.data(), static_cast<std::size_t>(m_count)};
    }
    // The same entries; what lies past them does not count.
    friend bool operator==(const PlacementLog& a, const PlacementLog& b) {
        return std::ranges::equal(a.entries(), b.entries());
    }

   private:
    std::array<Placement, kCapacity> m_entries{};
    int m_count = 0;
};

// Why a cell's found digit stands: the sweep that wrote it last and the
// level of that press.
struct CellReason {
    std::int8_t level = -1;  // -1: the singles rule never wrote this cell
    std::uint8_t digit = 0;
    SingleRule rule = SingleRule::Naked;
    std::uint8_t unit = 0;
    bool known() const { return level >= 0; }
    friend bool operator==(const CellReason&, const CellReason&) = default;
};

// The kind of unit a hidden pair was found in.
enum class PairUnit : std::uint8_t { Row, Column, Box };

// One candidate flag a pair rule set: `digit` ruled out of `cell` because
// digits pairDigits[0] and pairDigits[1] can only go in pairCells[0] and
// pairCells[1] of one unit (its kind and index 0..8). Cells are row-major.
struct PairElimination {
    std::uint8_t cell;
    std::uint8_t digit;
    std::array<std::uint8_t, 2> pairCells;
    std::array<std::uint8_t, 2> pairDigits;
    PairUnit unitKind;
    std::uint8_t unit;
    friend bool operator==(const PairElimination&, const PairElimination&) = default;
};

// Every flag the pair rules set during one press, in the order set. Only a
// flag that was clear is noted, and flags are never cleared within a press,
// so each cell and digit appears at most once.
class PairEliminationLog {
   public:
    static constexpr int kCapacity = 81 * 9;

    void Clear() { m_count = 0; }
    void Add(const PairElimination& elimination) {
        if (m_count < kCapacity) m_entries[m_count++] = elimination;
    }
    std::span<const PairElimination> entries() const {
        return {m_entries.data(), static_cast<std::size_t>(m_count)};
    }
    friend bool operator==(const PairEliminationLog& a, const PairEliminationLog& b) {
        return std::ranges::equal(a.entries(), b.entries());
    }

   private:
    std::array<PairElimination, kCapacity> m_entries{};
    int m_count = 0;
};

}  // namespace vexa
