#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "presentation/message_texts.h"
#include "record/solution_record.h"

namespace vexa::cli {

// What a run over puzzles reports, one kind per run.
enum class ReportFormat { Text, Json, Csv, Summary };

struct AnalysisRequest {
    std::vector<std::string> puzzles;  // files, or "-" for standard input
    std::string record = kDefaultRecordPath;
    ReportFormat format = ReportFormat::Text;
    Language language = Language::Japanese;  // of the text report's messages
    long presses = -1;                       // per puzzle; -1: no limit
    std::int64_t maxSolutions = 0;           // per search; 0: no limit
    bool rowLimit = true;                    // false: search past a row with too many fillings
    int jobs = 1;
    std::size_t batchSize = kDefaultBatchSize;
    // Once set (by a signal handler), the search under way stops at its
    // next poll and no further puzzle is started; `stopSignal` then names
    // the signal, for the exit status.
    const std::atomic<bool>* stopFlag = nullptr;
    const std::atomic<int>* stopSignal = nullptr;
    bool Stopped() const { return stopFlag != nullptr && stopFlag->load(std::memory_order_relaxed); }
    // The free space of the record's disk; null: statvfs. A search stops
    // before its record would leave the disk nearly full, and the run ends
    // after that puzzle.
    DiskSpaceMeasure* diskSpace = nullptr;
};

inline constexpr int kExitBadInput = 2;
// The solution record is not this run's complete record: it could not be
// emptied, solutions could not be written, or a search stopped (and the run
// with it) before the record would leave its disk nearly full.
inline constexpr int kExitRecordIncomplete = 3;

// Reads every puzzle, empties the record, analyses each puzzle as the
// dialog would (on several threads with jobs > 1, the same output and
// record as one), writes the report to `out` and what went wrong to
// `errors`. Returns the exit status: 0; kExitBadInput for unreadable input
// or a record that is also an input (nothing analysed); 1 when the report
// could not be written whole; kExitRecordIncomplete when the record lacks
// solutions or the disk was nearly full; 128 + the signal after an
// interruption.
int RunAnalysis(const AnalysisRequest& request, std::FILE* out, std::FILE* errors);

}  // namespace vexa::cli
