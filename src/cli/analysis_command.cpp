#include "cli/analysis_command.h"

#include <memory>
#include <variant>

#include "cli/batch_run.h"
#include "cli/collection_reporters.h"
#include "cli/given_warnings.h"
#include "cli/one_job.h"
#include "cli/output.h"
#include "cli/puzzle_driver.h"
#include "cli/puzzle_input.h"
#include "cli/record_input_check.h"
#include "cli/reporters.h"

namespace vexa::cli {
namespace {

std::unique_ptr<RunReporter> MakeReporter(const AnalysisRequest& request, Output& out, const PuzzleSet& set) {
    switch (request.format) {
        case ReportFormat::Json:
            return std::make_unique<JsonReporter>(out);
        case ReportFormat::Csv:
            return std::make_unique<CsvReporter>(out);
        case ReportFormat::Summary:
            return std::make_unique<SummaryReporter>(out);
        case ReportFormat::Text:
            break;
    }
    return std::make_unique<TextReporter>(out, set, request.language);
}

}  // namespace

int RunAnalysis(const AnalysisRequest& request, std::FILE* outFile, std::FILE* errors) {
    if (RecordIsAnInput(request.record, request.puzzles)) {
        std::fprintf(errors,
                     "vexa-cli: %s: the solution record is also an input; name another with --record\n",
                     request.record.c_str());
        return kExitBadInput;
    }

    auto read = ReadPuzzles(request.puzzles);
    if (const auto* error = std::get_if<InputError>(&read)) {
        std::fprintf(errors, "%s\n", error->text.c_str());
        return kExitBadInput;
    }
    const PuzzleSet& set = std::get<PuzzleSet>(read);
    // Before anything is analysed or written: a puzzle whose givens cannot
    // stand is analysed all the same, as the dialog would.
    WarnAboutGivens(set, errors);

    Output out(outFile);
    // Kept to the end of the run: a FIFO stays open for writing between the
    // appends, so that its reader does not see its input end at the first.
    SolutionRecord runRecord(request.record);
    const bool recordEmptied = runRecord.Empty();
    if (!recordEmptied) {
        const MessageText text = ComposeMessage({MessageId::RecordOpenFailed}, request.language);
        std::fprintf(errors, "%s: %.*s\n", request.record.c_str(), static_cast<int>(text.length), text.chars);
    }

    // Several jobs append their solutions to the record batch by batch; a
    // record that cannot even be emptied is left to one job, whose engine
    // reports each solution it loses as it loses it.
    std::unique_ptr<BatchRun> batches;
    if (request.jobs > 1 && recordEmptied) {
        BatchRunOptions batchOptions;
        batchOptions.jobs = request.jobs;
        batchOptions.batchSize = request.batchSize;
        batchOptions.maxPresses = request.presses;
        batchOptions.maxSolutions = request.maxSolutions;
        batchOptions.rowLimit = request.rowLimit;
        batchOptions.recordPath = request.record;
        batchOptions.stopFlag = request.stopFlag;
        batchOptions.diskSpace = request.diskSpace;
        batches = BatchRun::Prepare(batchOptions, set,
                                    [&](Output& batchOut) { return MakeReporter(request, batchOut, set); });
    }

    const std::unique_ptr<RunReporter> reporter = MakeReporter(request, out, set);
    reporter->BeginRun();
    std::int64_t unrecorded = 0;
    int diskStoppedPuzzle = 0;
    bool reportLost = false;
    bool recordEndsInPartOfBlock = false;
    if (batches) {
        const BatchRun::Result result = batches->Run(*reporter, out);
        unrecorded = result.unrecordedSolutions;
        recordEndsInPartOfBlock = result.recordEndsInPartOfBlock;
        reportLost = result.outputFailed || result.unfinished;
        // A batch lost solutions: its report would not say where, as one
        // job's does. Or the disk is nearly full. One job goes on from it at
        // the record itself.
        if (result.oneJobFrom) {
            const OneJobEnd end = RunOneJob(request, set, *reporter, *result.oneJobFrom);
            unrecorded += end.unrecorded;
            diskStoppedPuzzle = end.diskStoppedPuzzle;
        }
    } else {
        const OneJobEnd end = RunOneJobInBatches(
            request, set, *reporter, [&](Output& batchOut) { return MakeReporter(request, batchOut, set); },
            out);
        unrecorded = end.unrecorded;
        diskStoppedPuzzle = end.diskStoppedPuzzle;
        reportLost = end.outputLost;
    }
    reporter->EndRun();
    if (!out.Flush()) {
        std::perror("vexa-cli: writing the output");
        return 1;
    }
    if (reportLost) {
        std::fprintf(errors, "vexa-cli: the report of some puzzles could not be kept for the output\n");
        return 1;
    }
    if (unrecorded > 0) {
        std::fprintf(errors, "%s: %lld %s could not be recorded\n", request.record.c_str(),
                     static_cast<long long>(unrecorded), unrecorded == 1 ? "solution" : "solutions");
    }
    if (recordEndsInPartOfBlock) {
        std::fprintf(errors, "%s: the record ends in part of a block\n", request.record.c_str());
    }
    if (diskStoppedPuzzle > 0) {
        std::fprintf(errors,
                     "%s: the disk is nearly full: the search of puzzle %d was stopped and no further puzzle "
                     "was analysed\n",
                     request.record.c_str(), diskStoppedPuzzle);
    }
    if (request.Stopped()) {
        std::fprintf(errors, "vexa-cli: interrupted\n");
        return 128 +
               (request.stopSignal != nullptr ? request.stopSignal->load(std::memory_order_relaxed) : 0);
    }
    const bool recordComplete = recordEmptied && unrecorded == 0 && !recordEndsInPartOfBlock;
    return recordComplete && diskStoppedPuzzle == 0 ? 0 : kExitRecordIncomplete;
}

}  // namespace vexa::cli
