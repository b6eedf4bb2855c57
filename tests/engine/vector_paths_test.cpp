#include <gtest/gtest.h>

#include <cstdio>

#include "board/vector_ops.h"

namespace vexa {
namespace {

// The build's choice of paths (VEXA_EXPECTED_VECTOR, from the CMake option)
// against what the engine library was compiled with: a definition lost on
// the way, or a file of the library that picks its path by itself, shows.
TEST(VectorPathsTest, TheEngineIsBuiltOnThePathsTheBuildChose) {
    const bool vector = EngineHasVectorPaths();
    RecordProperty("engine_paths", vector ? "vector (SSE2)" : "plain C++");
    std::printf("The engine was built with its %s paths.\n", vector ? "vector (SSE2)" : "plain C++");
    EXPECT_EQ(vector, VEXA_EXPECTED_VECTOR == 1);
    EXPECT_EQ(kVectorPaths, vector);
}

}  // namespace
}  // namespace vexa
