# VEXA_VECTOR: the engine's and the driver's SSE2 paths (1) or their plain
# C++ twins (0), as the compile definition VEXA_VECTOR that vexa_board
# passes on to everything built on it (see src/board/vector_ops.h). The
# plain paths give the same results; the `scalar` preset builds and tests them.
option(VEXA_VECTOR "Build the SSE2 paths of the engine and the driver; OFF builds their plain C++ twins" ON)

if(VEXA_VECTOR)
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles([[
    #include <emmintrin.h>
    int main() { return _mm_cvtsi128_si32(_mm_setzero_si128()); }
  ]] VEXA_COMPILER_HAS_SSE2)
  if(NOT VEXA_COMPILER_HAS_SSE2)
    message(FATAL_ERROR "VEXA_VECTOR needs SSE2 (x86-64), which this compiler does not offer for this "
                        "target: configure with -DVEXA_VECTOR=OFF")
  endif()
endif()
