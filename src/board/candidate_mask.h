#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "board/cell.h"
#include "board/vector_ops.h"

namespace vexa {

// A set of digits as bits 1..9 of a 16-bit word.
using DigitMask = std::uint16_t;
inline constexpr DigitMask kAllDigitsMask = 0x3FE;
constexpr DigitMask DigitBit(int digit) { return static_cast<DigitMask>(1u << digit); }

// The number of bits set: the digits of a mask, whichever bit stands for
// which digit, or the cells of a set. Worked out in the register by halves,
// as std::popcount is a library call where the processor's own instruction
// is not in the baseline (x86-64).
constexpr int BitCount(std::uint32_t bits) {
    bits -= (bits >> 1) & 0x55555555u;
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    return static_cast<int>((((bits + (bits >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// The candidates of a cell (digits whose excluded flag is 0) as a mask.
#if VEXA_VECTOR
// The cell's first 16 bytes, flags included, are read as one block; a byte
// compare with zero and a movemask give one bit per byte, the flags' bits
// among them.
inline DigitMask CandidateMask(const Cell& cell) {
    static_assert(sizeof(Cell) >= 16 && offsetof(Cell, excluded) + 9 <= 16);
    const __m128i head = vec::Load(&cell);
    const auto zero = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(head, _mm_setzero_si128())));
    return static_cast<DigitMask>(((zero >> offsetof(Cell, excluded)) & 0x1FFu) << 1);
}
#else
// The first eight flags are read as one word: a byte's high bit is set when
// the byte is non-zero, and a multiplication gathers the eight high bits.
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
#endif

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

// A cell's nine excluded flags: the first eight as one word, then the ninth.
struct FlagBytes {
    std::uint64_t first8;
    std::uint8_t ninth;
};

// The flags of `cell` once those of `digits` are set to 1, the others kept.
inline FlagBytes FlagsExcluding(const Cell& cell, DigitMask digits) {
    const std::uint64_t ones = detail::kFlagBytes[(digits >> 1) & 0xFF];  // digits 1..8
    std::uint64_t flags;
    std::memcpy(&flags, cell.excluded.data(), sizeof flags);
    // Flag 9 set to 1 when digit 9 is in the set, else kept, without a branch.
    const auto set9 = static_cast<std::uint8_t>((digits >> 9) & 1);
    return {(flags & ~(ones * 0xFF)) | ones,
            static_cast<std::uint8_t>(set9 | (cell.excluded[8] & (set9 - 1)))};
}

inline void WriteFlags(Cell& cell, const FlagBytes& flags) {
    std::memcpy(cell.excluded.data(), &flags.first8, sizeof flags.first8);
    cell.excluded[8] = flags.ninth;
}

// Sets the excluded flag of every digit in `digits` to 1 and leaves the
// others as they are, eight flags at a time: the same as calling Exclude for
// each digit of the set.
inline void ExcludeDigits(Cell& cell, DigitMask digits) { WriteFlags(cell, FlagsExcluding(cell, digits)); }

}  // namespace vexa
