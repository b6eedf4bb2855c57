#pragma once

#include <bit>
#include <cstdint>

namespace vexa {

// Random numbers whose every value is fixed by the seed on any machine and
// any standard library: the generators and the mapping to a range are
// written out here, with 64-bit unsigned arithmetic only (the standard
// library's distributions may differ between implementations).

// splitmix64: a 64-bit counter stepped by 0x9E3779B97F4A7C15 and mixed.
// Used only to spread a seed over the state of the generator below.
class SplitMix64 {
   public:
    explicit SplitMix64(std::uint64_t state) : m_state(state) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

   private:
    std::uint64_t m_state;
};

// xoshiro256**: 256 bits of state, one 64-bit value per step.
class SeededRandom {
   public:
    // The state as given; it must not be all zero.
    explicit SeededRandom(std::uint64_t s0, std::uint64_t s1, std::uint64_t s2, std::uint64_t s3)
        : m_s{s0, s1, s2, s3} {}

    // Stream `stream` of seed `seed`: splitmix64 started at the seed gives a
    // base, and splitmix64 started at base + stream fills the state. Streams
    // of one seed are unrelated to each other, so a run can give puzzle i its
    // own stream and puzzle i comes out the same whatever came before it.
    static SeededRandom ForStream(std::uint64_t seed, std::uint64_t stream) {
        SplitMix64 spread(SplitMix64(seed).Next() + stream);
        const std::uint64_t s0 = spread.Next(), s1 = spread.Next(), s2 = spread.Next(), s3 = spread.Next();
        // splitmix64 is a bijection of its counter, so four zeros in a row
        // cannot come out; the guard only keeps the rule in sight.
        return (s0 | s1 | s2 | s3) != 0 ? SeededRandom(s0, s1, s2, s3) : SeededRandom(1, 0, 0, 0);
    }

    std::uint64_t Next() {
        const std::uint64_t result = std::rotl(m_s[1] * 5, 7) * 9;
        const std::uint64_t t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = std::rotl(m_s[3], 45);
        return result;
    }

    // A value in 0..n-1 (n >= 1), every value equally likely: values from
    // the bottom of the 64-bit range that would make the remainder uneven
    // (fewer than n of them) are drawn again.
    std::uint32_t Below(std::uint32_t n) {
        const std::uint64_t range = n;
        const std::uint64_t uneven = (0 - range) % range;  // 2^64 mod n
        std::uint64_t x = Next();
        while (x < uneven) x = Next();
        return static_cast<std::uint32_t>(x % range);
    }

    // Puts the n items in a random order (Fisher–Yates from the back).
    template <typename T>
    void Shuffle(T* items, int n) {
        for (int i = n - 1; i > 0; --i) {
            const int j = static_cast<int>(Below(static_cast<std::uint32_t>(i + 1)));
            const T swapped = items[i];
            items[i] = items[j];
            items[j] = swapped;
        }
    }

   private:
    std::uint64_t m_s[4];
};

}  // namespace vexa
