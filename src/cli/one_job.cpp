#include "cli/one_job.h"

#include <chrono>
#include <memory>
#include <optional>

#include "cli/puzzle_driver.h"
#include "cli/record_append.h"
#include "cli/scratch_file.h"

namespace vexa::cli {
namespace {

std::unique_ptr<PuzzleDriver> MakeDriver(const AnalysisRequest& request) {
    auto driver = std::make_unique<PuzzleDriver>(request.record);
    driver->SetSolutionLimit(request.maxSolutions);
    driver->SetRowLimit(request.rowLimit);
    driver->SetStopFlag(request.stopFlag);
    if (request.diskSpace != nullptr) driver->SetDiskSpaceMeasure(*request.diskSpace);
    return driver;
}

// Puzzle `index` of the set, reported to `reporter`.
PuzzleOutcome RunPuzzle(const AnalysisRequest& request, const PuzzleSet& set, std::size_t index,
                        PuzzleDriver& driver, RunReporter& reporter) {
    const int number = static_cast<int>(index) + 1;
    reporter.BeginPuzzle(number, set.origin(index));
    const PuzzleOutcome outcome = driver.Run(set.puzzle(index), number, request.presses, reporter);
    reporter.EndPuzzle(number, outcome, driver.engine());
    return outcome;
}

// The puzzles from `first` on with `driver`, each search writing and
// checking its own solutions.
void RunExactly(const AnalysisRequest& request, const PuzzleSet& set, RunReporter& reporter,
                PuzzleDriver& driver, std::size_t first, OneJobEnd& end) {
    for (std::size_t index = first; index < set.size() && !request.Stopped(); ++index) {
        const int number = static_cast<int>(index) + 1;
        const PuzzleOutcome outcome = RunPuzzle(request, set, index, driver, reporter);
        end.unrecorded += outcome.unrecordedSolutions;
        if (outcome.diskNearlyFull) {
            end.diskStoppedPuzzle = number;
            return;
        }
    }
}

// A batch's report is cut short at half the output's buffer, so that it
// rarely spills to the scratch file.
constexpr std::size_t kBatchOutputBytes = Output::kDefaultCapacity / 2;

}  // namespace

OneJobEnd RunOneJob(const AnalysisRequest& request, const PuzzleSet& set, RunReporter& reporter,
                    std::size_t first) {
    const auto driver = MakeDriver(request);
    OneJobEnd end;
    RunExactly(request, set, reporter, *driver, first, end);
    end.unrecorded += driver->CloseRecord();
    return end;
}

OneJobEnd RunOneJobInBatches(const AnalysisRequest& request, const PuzzleSet& set, RunReporter& reporter,
                             const ReporterFactory& makeReporter, Output& out) {
    const auto driver = MakeDriver(request);
    SolutionRecord& record = driver->record();
    OneJobEnd end;
    std::size_t index = 0;
    std::optional<ScratchFile> spill;
    if (FindRecordEnd(request.record).regularFile && record.HoldOpen()) spill = ScratchFile::Create();
    if (spill) {
        Output batchOutput(spill->stream());
        record.SetSearchEndsDeferred(true);
        while (index < set.size() && !request.Stopped()) {
            const RecordEnd mark = record.MarkEnd();
            if (!mark.regularFile) break;  // another kind of file stands at the path now
            const std::unique_ptr<RunReporter> batchReporter = makeReporter(batchOutput);
            const auto began = std::chrono::steady_clock::now();
            std::size_t next = index;
            std::int64_t lostInSearches = 0;
            int diskStoppedPuzzle = 0;
            do {
                const PuzzleOutcome outcome = RunPuzzle(request, set, next, *driver, *batchReporter);
                ++next;
                lostInSearches += outcome.unrecordedSolutions;
                if (outcome.diskNearlyFull) diskStoppedPuzzle = static_cast<int>(next);
            } while (diskStoppedPuzzle == 0 && next < set.size() && !request.Stopped() &&
                     batchOutput.buffered() < kBatchOutputBytes &&
                     std::chrono::steady_clock::now() - began < kBatchTime);
            const std::int64_t lostAtEnd = record.WriteDeferred();
            const bool exact = lostInSearches == 0 && lostAtEnd == 0 && diskStoppedPuzzle == 0;
            if (!exact && record.CutBackTo(mark)) {
                // Gone through again below, each search telling what it loses.
                batchOutput.Discard();
                break;
            }
            // Kept as it is: exact, or appended past recall, its losses
            // counted all the same (those found at its end by no search).
            end.outputLost = !batchOutput.MoveInto(out) || end.outputLost;
            reporter.Absorb(*batchReporter);
            end.unrecorded += lostInSearches + lostAtEnd;
            index = next;
            if (diskStoppedPuzzle > 0) {
                end.diskStoppedPuzzle = diskStoppedPuzzle;
                index = set.size();
            }
            if (!exact) break;
        }
        record.SetSearchEndsDeferred(false);
    }
    RunExactly(request, set, reporter, *driver, index, end);
    end.unrecorded += driver->CloseRecord();
    return end;
}

}  // namespace vexa::cli
