#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "cli/puzzle_input.h"

namespace vexa::bench {

// The puzzles of one set whose search overflowed with the row limit on, run
// again with it off.
struct PastRowLimitFigures {
    std::string name;
    std::size_t puzzles = 0;
    std::size_t solved = 0;   // searches that found a solution
    std::size_t stopped = 0;  // searches stopped at the solution limit
    std::int64_t solutions = 0;
    std::vector<double> puzzleTimes;  // whole press sequence of each puzzle
    PressTimer timer;                 // its searches alone
};

// Runs the puzzles of `set` at `overflowing` (indices into the set) through
// PuzzleDriver with the row limit off, exactly as `vexa-cli --no-row-limit
// --max-solutions N` runs them, timing each. The limit keeps a nearly empty
// grid, which has more solutions than anyone could wait for, from running on
// without end.
PastRowLimitFigures RunPastRowLimit(const std::string& name, const cli::PuzzleSet& set,
                                    const std::vector<std::size_t>& overflowing, std::int64_t solutionLimit,
                                    const std::string& recordPath);

// Prints a Markdown table of the sets' figures to standard output.
void PrintPastRowLimitTable(const std::vector<PastRowLimitFigures>& sets, std::int64_t solutionLimit);

}  // namespace vexa::bench
