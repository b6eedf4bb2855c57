#pragma once

#include "generator/generator.h"

namespace vexa::bench {

// Times the puzzle generator on one core: for each level 0 to 3, puzzles are
// made one after another for about `seconds`; then random minimal puzzles
// are graded in full for as long, to show how often each level turns up.
// Prints Markdown tables to standard output.
void PrintGeneratorFigures(double seconds, Symmetry symmetry, std::uint64_t seed);

}  // namespace vexa::bench
