#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/cell.h"

namespace vexa {

// A set of digits as bits 1..9 of a 16-bit word.
using DigitMask = std::uint16_t;
inline constexpr DigitMask kAllDigitsMask = 0x3FE;
constexpr DigitMask DigitBit(int digit) { return static_cast<DigitMask>(1u << digit); }

// The candidates of a cell (digits whose excluded flag is 0) as a mask. The
// first eight flags are read as one word: a byte's high bit is set when the
// byte is non-zero, and a multiplication gathers the eight high bits.
inline DigitMask CandidateMask(const Cell& cell) {
    std::uint64_t flags;
    std::memcpy(&flags, cell.excluded.data(), sizeof flags);
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    const std::uint64_t nonZero = (((flags & kLow7) + kLow7) | flags) & kHigh;
    // Byte i's high bit (bit 8i + 7) lands on bit 56 + i.
    const auto excludedLow = static_cast<unsigned>((nonZero * 0x0002040810204081ull) >> 56);
    const unsigned excluded = excludedLow | (cell.excluded[8] != 0 ? 0x100u : 0u);
    return static_cast<DigitMask>((~excluded & 0x1FFu) << 1);
}

// Sets the excluded flag of every digit in `digits` to 1 and leaves the
// others as they are, eight flags at a time: the same as calling Exclude for
// each digit of the set.
namespace detail {
// kFlagBytes[m]: byte i is 1 where bit i of m is set.
inline constexpr auto kFlagBytes = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned m = 0; m < 256; ++m) {
        for (unsigned i = 0; i < 8; ++i) {
            if (m & (1u << i)) table[m] |= std::uint64_t{1} << (8 * i);
        }
    }
    return table;
}();
}  // namespace detail

inline void ExcludeDigits(Cell& cell, DigitMask digits) {
    const std::uint64_t ones = detail::kFlagBytes[(digits >> 1) & 0xFF];  // digits 1..8
    std::uint64_t flags;
    std::memcpy(&flags, cell.excluded.data(), sizeof flags);
    flags = (flags & ~(ones * 0xFF)) | ones;
    std::memcpy(cell.excluded.data(), &flags, sizeof flags);
    // Flag 9 set to 1 when digit 9 is in the set, else kept, without a branch.
    const auto set9 = static_cast<std::uint8_t>((digits >> 9) & 1);
    cell.excluded[8] = static_cast<std::uint8_t>(set9 | (cell.excluded[8] & (set9 - 1)));
}

}  // namespace vexa
