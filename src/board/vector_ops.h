#pragma once

// The SSE2 paths of the engine and the driver, and the switch between them
// and their plain C++ twins. The build sets VEXA_VECTOR (the CMake option of
// that name) to 1 for the vector paths or 0 for the plain ones; code picks
// its path with `#if VEXA_VECTOR` and nothing else, so that the plain paths
// can be built and tested on a processor that has the vector ones. Both
// paths of every function give the same results.
#if !defined(VEXA_VECTOR)
#error "VEXA_VECTOR is not defined: it comes with the vexa_engine target (CMake option VEXA_VECTOR)"
#endif
static_assert(VEXA_VECTOR == 0 || VEXA_VECTOR == 1, "VEXA_VECTOR is 1 (vector paths) or 0 (plain C++)");

#include <cstdint>

#if VEXA_VECTOR
#include <emmintrin.h>
#endif

namespace vexa {

inline constexpr bool kVectorPaths = VEXA_VECTOR == 1;

// Whether the engine library itself was compiled with the vector paths: a
// build whose option did not reach the library shows here.
bool EngineHasVectorPaths();

#if VEXA_VECTOR
namespace vec {

// Sixteen bytes at any address.
inline __m128i Load(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }
inline void Store(void* at, __m128i value) { _mm_storeu_si128(static_cast<__m128i*>(at), value); }

// One bit per 16-bit lane of two vectors whose lanes are all ones or all
// zeros: lane i of `low` gives bit i, lane i of `high` bit 8 + i.
inline unsigned LaneBits(__m128i low, __m128i high) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

// Eight 16-bit lanes, all ones where the 32-bit number at the same place
// of `eight` is 0.
inline __m128i ZeroLanes(const std::int32_t* eight) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packs_epi32(_mm_cmpeq_epi32(Load(eight), zero), _mm_cmpeq_epi32(Load(eight + 4), zero));
}

}  // namespace vec
#endif

}  // namespace vexa
