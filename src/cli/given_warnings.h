#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/puzzle_input.h"
#include "formats/puzzle.h"

namespace vexa::cli {

// What is wrong with a puzzle's givens, one text each: a value outside
// 0..9 ("value 12 at row 2, column 5"), row-major, then each digit that
// stands more than once in a unit ("two 5s in row 1"), rows first, then
// columns, then boxes. Rows, columns and boxes are numbered 1 to 9. Empty
// for a puzzle whose givens can stand.
std::vector<std::string> GivenProblems(const Puzzle& puzzle);

// Warns on `errors` about every puzzle of the run whose givens cannot
// stand, in order, a line for each problem: "FILE:LINE: warning: puzzle 3:
// two 5s in row 1" (no line for a puzzle file), the puzzle numbered as the
// report numbers it. The puzzles are analysed all the same.
void WarnAboutGivens(const PuzzleSet& set, std::FILE* errors);

}  // namespace vexa::cli
