#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/analysis_command.h"
#include "cli/output.h"
#include "cli/puzzle_input.h"
#include "cli/reporters.h"

namespace vexa::cli {

// How a run of puzzles on one thread ended.
struct OneJobEnd {
    std::int64_t unrecorded = 0;  // solutions that could not be recorded
    int diskStoppedPuzzle = 0;    // the puzzle whose search stopped for lack of room, or 0
    bool outputLost = false;      // a batch's report could not be kept until its turn
};

// Every puzzle from `first` on, in order, on this thread, until a search
// stops before the record would leave its disk nearly full (every later
// search would stop at once too) or the stop flag is set. Each search
// writes its solutions and checks the record's path when it ends, so that
// a solution lost is reported by the search that lost it.
OneJobEnd RunOneJob(const AnalysisRequest& request, const PuzzleSet& set, RunReporter& reporter,
                    std::size_t first = 0);

// The same run, reported and recorded exactly alike, with fewer system calls:
// one write and one check of the record for a batch of searches instead of
// for each. A batch lasts up to kBatchTime, or until its report fills half
// of an output buffer; its report, made by a reporter from `makeReporter`,
// is kept until its blocks are written and the path checked, then appended
// to `out` and absorbed by `reporter`. A batch that lost a
// solution, or stopped a search for lack of room, is cut off the record
// again and its report dropped, and RunOneJob goes on from it, its searches
// telling which solutions they lost. Where the record is not a regular
// file, or cannot be cut back, the run is RunOneJob's from there on.
inline constexpr auto kBatchTime = SolutionRecord::kBufferTime;
OneJobEnd RunOneJobInBatches(const AnalysisRequest& request, const PuzzleSet& set, RunReporter& reporter,
                             const ReporterFactory& makeReporter, Output& out);

}  // namespace vexa::cli
