#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_disk_room.h"
#include "cli/output.h"
#include "cli/puzzle_input.h"
#include "cli/record_append.h"
#include "cli/reporters.h"

namespace vexa::cli {

// Puzzles per batch when none is asked for: large enough that appending a
// batch and waking the thread that appends it cost little next to
// analysing it (over 17_clue two jobs take 0.97 of the time with 128 as
// with 64, 256 no less than 128), small enough that a batch takes a few
// milliseconds (some 8 ms of the hardest sets), so the end of a run and a
// slow puzzle hold the other workers back little.
inline constexpr std::size_t kDefaultBatchSize = 128;

struct BatchRunOptions {
    int jobs = 2;
    std::size_t batchSize = kDefaultBatchSize;
    long maxPresses = -1;           // < 0: no limit
    std::int64_t maxSolutions = 0;  // 0: no limit
    bool rowLimit = true;           // false: search past a row with too many fillings
    std::string recordPath;         // the run's solution record, already emptied
    const std::atomic<bool>* stopFlag = nullptr;
    DiskSpaceMeasure* diskSpace = nullptr;  // the record's free space; null: statvfs
};

// Makes a reporter of the run's kind writing to `out`.
using ReporterFactory = std::function<std::unique_ptr<RunReporter>(Output& out)>;

// Analyses a set of puzzles on several threads and reports exactly what one
// thread going through them in order would.
//
// The puzzles go out in batches of consecutive puzzles, in order, to
// `jobs` workers, each with a driver (and so an engine) of its own. A batch
// is analysed into a slot: its report into a fixed buffer that spills to a
// scratch file beyond it, its solutions, in place of the record, likewise
// (a BatchRecord). Once every earlier batch is appended, the batch's report is
// appended to the run's output and its solutions to the run's record, and
// the slot is free again. A fixed number of slots caps how far the workers
// run ahead of the oldest batch not yet appended.
//
// Every block a batch takes counts against the free space of the record's
// disk (BatchDiskRoom), so that the scratch files do not fill it either. A
// batch whose search stopped for lack of room, or whose blocks would leave
// too little room when its turn comes, is not appended: one job goes on from
// it and stops where it would have stopped on its own.
//
// When the stop flag is set, every worker gives up its batch at once and
// starts no other; a batch given up contributes nothing, and appending ends
// at the first batch not finished. The output and the record then both hold
// exactly the puzzles of the batches appended, whole.
class BatchRun {
   public:
    ~BatchRun();

    // Makes the slots, their scratch files and the workers; null if the files cannot be
    // made (then the run should go on one thread). When only some can be
    // made, fewer workers than asked for share the batches.
    static std::unique_ptr<BatchRun> Prepare(const BatchRunOptions& options, const PuzzleSet& set,
                                             ReporterFactory makeReporter);

    struct Result {
        std::int64_t unrecordedSolutions = 0;
        bool recordEndsInPartOfBlock = false;  // see AppendedBlocks
        bool outputFailed = false;             // a batch's report could not be kept until its turn
        bool unfinished = false;               // a batch failed without the stop flag (its slot was unusable)
        // Set when a batch lost solutions, to its batch's scratch record or
        // on their way to the record, or would leave too little room on the
        // record's disk: the index of its first puzzle, from which one job
        // must go on at the record itself. Nothing of that batch or later
        // ones is in the output or the record. Set to 0 when not one
        // worker's thread could be started.
        std::optional<std::size_t> oneJobFrom;
    };
    // Analyses every puzzle, appends the reports to `out` and the solutions
    // to the record, and passes every batch's reporter to `runReporter`'s
    // Absorb, in order.
    //
    // A batch's report was made with its solutions going to its scratch
    // record; where one job would have lost some of them, its engine would
    // have said so in the report. So the first batch that loses solutions is
    // not appended at all (what reached the record of it is cut off again)
    // and the run stops there, for one job to go on from it.
    //
    // Workers whose threads cannot be started (a process limit) take no
    // part; the others share the batches out as before.
    Result Run(RunReporter& runReporter, Output& out);

    // How many workers share the batches.
    std::size_t workers() const { return m_workers.size(); }

   private:
    struct Slot;
    struct Worker;

    BatchRun(const BatchRunOptions& options, const PuzzleSet& set, ReporterFactory makeReporter);
    bool Stopped() const;
    std::size_t BatchCount() const;
    Slot& SlotOf(std::size_t batch) { return *m_slots[batch % m_slots.size()]; }
    void Work(Worker& worker);
    bool Analyse(Worker& worker, Slot& slot, std::size_t batch);
    bool AppendRecordOf(Slot& slot, Result& result);

    BatchRunOptions m_options;
    const PuzzleSet& m_set;
    ReporterFactory m_makeReporter;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::unique_ptr<BatchDiskRoom> m_diskRoom;
    HeldRecord m_record;  // the run's record, as the batches are appended to it

    std::mutex m_mutex;
    std::condition_variable m_changed;     // a slot was finished or freed
    std::size_t m_nextToClaim = 0;         // guarded by m_mutex
    bool m_appendingEnded = false;         // guarded by m_mutex: workers claim no more batches
    std::atomic<bool> m_abandoned{false};  // the batches under way will not be appended: stop them
};

}  // namespace vexa::cli
