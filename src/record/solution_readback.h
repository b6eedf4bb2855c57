#pragma once

#include <cstdint>
#include <string>

#include "board/board.h"
#include "record/solution_record.h"

namespace vexa {

// Every solution the search records has kSolutionBlockBytes (nine lines
// " d, d, d, d, d, d, d, d, d" and an empty one), so solution i of a run
// lies at offset + i * kSolutionBlockBytes.
//
// Where a run of solutions lies: the regular file it was written to (its
// device and inode) and the run itself.
struct RecordedSolutions {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    RecordRun run;
};

// Reads solution `index` (0 for the run's first) back from the record file
// at `path` into `values`, one block with one read. False, leaving `values`
// alone, when the path no longer leads to the same file, the file is too
// short for the whole run, it cannot be read, or the block is not the
// record's text of a grid of digits 1 to 9.
bool ReadRecordedSolution(const std::string& path, const RecordedSolutions& where, std::int64_t index,
                          CellValues& values);

// Whether the block text is a solution's block as the record writes it; its
// digits go to `values`.
bool ParseSolutionBlock(const char* block, CellValues& values);

}  // namespace vexa
