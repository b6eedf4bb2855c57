#include "cli/batch_run.h"

#include <chrono>
#include <optional>
#include <system_error>
#include <thread>

#include "cli/batch_record.h"
#include "cli/puzzle_driver.h"
#include "cli/record_append.h"
#include "cli/scratch_file.h"

namespace vexa::cli {
namespace {

// Slots per worker: a worker may finish this many batches, less one, ahead
// of the oldest batch not yet appended before it waits for that one.
constexpr std::size_t kSlotsPerJob = 4;

// A batch's report stays in memory up to this size, as one job's output
// buffer does, and goes on in the slot's scratch file beyond it: a batch's
// CSV or text report fits, a --json one (some 13 kB a puzzle) spills.
constexpr std::size_t kSlotBufferBytes = 1 << 16;

// The stop flag is set by a signal handler, which cannot wake a waiting
// thread; waits look at it this often.
constexpr auto kStopPollInterval = std::chrono::milliseconds(20);

}  // namespace

struct BatchRun::Slot {
    enum class State { Free, Running, Done, GivenUp };

    Slot(ScratchFile spill, ScratchFile recordSpill)
        : outputSpill(std::move(spill)),
          output(outputSpill.stream(), kSlotBufferBytes),
          record(std::move(recordSpill)) {}

    ScratchFile outputSpill;  // the report beyond what the buffer holds
    Output output;
    BatchRecord record;  // the batch's solution blocks
    std::unique_ptr<RunReporter> reporter;
    std::int64_t unrecordedSolutions = 0;  // solutions the batch's own record could not take
    bool diskNearlyFull = false;           // a search of the batch stopped for lack of room

    // Guarded by BatchRun::m_mutex. While Running the slot belongs to its
    // worker, while Done to the appending thread.
    State state = State::Free;
    std::size_t batch = 0;
};

// A worker's driver records into the record of the slot of its batch. Its
// engine's own record is given no path: it is never opened.
struct BatchRun::Worker {
    explicit Worker(const BatchRunOptions& options) : driver(std::make_unique<PuzzleDriver>(std::string())) {
        driver->SetSolutionLimit(options.maxSolutions);
        driver->SetRowLimit(options.rowLimit);
        driver->SetStopFlag(options.stopFlag);
    }

    std::unique_ptr<PuzzleDriver> driver;
    std::thread thread;
};

BatchRun::BatchRun(const BatchRunOptions& options, const PuzzleSet& set, ReporterFactory makeReporter)
    : m_options(options), m_set(set), m_makeReporter(std::move(makeReporter)), m_record(options.recordPath) {}

BatchRun::~BatchRun() {
    for (auto& worker : m_workers) {
        if (worker->thread.joinable()) worker->thread.join();
    }
}

std::unique_ptr<BatchRun> BatchRun::Prepare(const BatchRunOptions& options, const PuzzleSet& set,
                                            ReporterFactory makeReporter) {
    std::unique_ptr<BatchRun> run(new BatchRun(options, set, std::move(makeReporter)));
    if (run->m_options.batchSize == 0) run->m_options.batchSize = kDefaultBatchSize;
    run->m_diskRoom = std::make_unique<BatchDiskRoom>(
        options.recordPath, FindRecordEnd(options.recordPath).regularFile,
        options.diskSpace != nullptr ? *options.diskSpace : StatvfsDiskSpace());
    std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(options.jobs), run->BatchCount());
    for (std::size_t i = 0; i < kSlotsPerJob * workers; ++i) {
        std::optional<ScratchFile> spill = ScratchFile::Create();
        std::optional<ScratchFile> record = ScratchFile::Create();
        if (!spill || !record) {
            // Out of files (a small limit on open files, say): the workers
            // whose slots were all made share the batches, less one, whose
            // slots are closed again so that the record and the rest of the
            // run still find files to open.
            const std::size_t made = run->m_slots.size() / kSlotsPerJob;
            if (made < 2) return nullptr;
            workers = made - 1;
            run->m_slots.resize(kSlotsPerJob * workers);
            break;
        }
        run->m_slots.push_back(std::make_unique<Slot>(std::move(*spill), std::move(*record)));
        run->m_slots.back()->record.SetDiskRoom(run->m_diskRoom.get());
    }
    for (std::size_t i = 0; i < workers; ++i)
        run->m_workers.push_back(std::make_unique<Worker>(run->m_options));
    return run;
}

bool BatchRun::Stopped() const {
    return m_options.stopFlag != nullptr && m_options.stopFlag->load(std::memory_order_relaxed);
}

std::size_t BatchRun::BatchCount() const {
    return (m_set.size() + m_options.batchSize - 1) / m_options.batchSize;
}

BatchRun::Result BatchRun::Run(RunReporter& runReporter, Output& out) {
    // The workers whose threads start do the work; under a small process
    // limit that may be fewer than asked for, and with none at all one job
    // does it, from the first batch on.
    Result result;
    std::size_t started = 0;
    try {
        for (auto& worker : m_workers) {
            worker->thread = std::thread([this, &worker] { Work(*worker); });
            ++started;
        }
    } catch (const std::system_error&) {
        if (started == 0) {
            result.oneJobFrom = 0;
            return result;
        }
    }

    for (std::size_t batch = 0; batch < BatchCount(); ++batch) {
        Slot& slot = SlotOf(batch);
        {
            std::unique_lock lock(m_mutex);
            const auto finished = [&] {
                return slot.batch == batch &&
                       (slot.state == Slot::State::Done || slot.state == Slot::State::GivenUp);
            };
            // Once stopped, a batch not yet claimed never will be.
            while (!finished() && !(Stopped() && m_nextToClaim <= batch)) {
                m_changed.wait_for(lock, kStopPollInterval);
            }
            if (!finished() || slot.state != Slot::State::Done) {
                result.unfinished = !Stopped();
                break;
            }
        }
        if (!AppendRecordOf(slot, result)) {
            result.oneJobFrom = batch * m_options.batchSize;
            m_abandoned.store(true, std::memory_order_relaxed);
            break;
        }
        if (!slot.output.MoveInto(out)) result.outputFailed = true;
        runReporter.Absorb(*slot.reporter);
        {
            std::lock_guard lock(m_mutex);
            slot.state = Slot::State::Free;
        }
        m_changed.notify_all();
    }
    {
        std::lock_guard lock(m_mutex);
        m_appendingEnded = true;
    }
    m_changed.notify_all();
    for (auto& worker : m_workers) {
        if (worker->thread.joinable()) worker->thread.join();
    }
    // Before one job opens the record of its own.
    result.unrecordedSolutions += m_record.Close();
    return result;
}

// Appends the slot's solutions to the record. False, with the record as
// it was, when the batch lost solutions: to its scratch record, or on the
// way (then whatever reached the record is cut off again); and when it
// stopped a search for lack of room on the disk, or its blocks would leave
// too little room now.
bool BatchRun::AppendRecordOf(Slot& slot, Result& result) {
    if (slot.unrecordedSolutions > 0 || slot.diskNearlyFull) return false;
    const std::int64_t bytes = slot.record.bytes();
    if (!m_diskRoom->Fits(bytes)) return false;
    const RecordEnd end = m_record.FindEnd();
    const AppendedBlocks appended = slot.record.AppendTo(m_record);
    m_diskRoom->Appended(bytes);
    if (appended.lost == 0) return true;
    // What went into a pipe or a device has gone to its reader: it cannot
    // be cut back, so the record is as it was only if nothing went in.
    const bool canBeAsItWas = end.regularFile || appended.bytes == 0;
    if (canBeAsItWas && CutRecordBackTo(m_options.recordPath, end)) return false;
    // Another file stands at the path now, or cutting failed: the batch
    // stays appended as far as it went, its lost blocks counted, since one
    // job going on from it would record its solutions twice.
    result.unrecordedSolutions += appended.lost;
    result.recordEndsInPartOfBlock = result.recordEndsInPartOfBlock || appended.endsInPartOfBlock;
    return true;
}

void BatchRun::Work(Worker& worker) {
    for (;;) {
        Slot* slot = nullptr;
        std::size_t batch = 0;
        {
            std::unique_lock lock(m_mutex);
            for (;;) {
                if (Stopped() || m_appendingEnded || m_nextToClaim >= BatchCount()) return;
                slot = &SlotOf(m_nextToClaim);
                if (slot->state == Slot::State::Free) break;
                m_changed.wait_for(lock, kStopPollInterval);
            }
            batch = m_nextToClaim++;
            slot->batch = batch;
            slot->state = Slot::State::Running;
        }
        const bool finished = Analyse(worker, *slot, batch);
        {
            std::lock_guard lock(m_mutex);
            slot->state = finished ? Slot::State::Done : Slot::State::GivenUp;
        }
        m_changed.notify_all();
    }
}

// Runs the batch's puzzles into the slot; false if the stop flag cut it
// short. A puzzle whose search or presses the flag ended is not finished,
// and since the flag stays set, seeing it unset after the last puzzle means
// that every puzzle ran its course.
bool BatchRun::Analyse(Worker& worker, Slot& slot, std::size_t batch) {
    worker.driver->SetRecordSink(&slot.record);
    slot.reporter = m_makeReporter(slot.output);
    slot.unrecordedSolutions = 0;
    slot.diskNearlyFull = false;
    const std::size_t first = batch * m_options.batchSize;
    const std::size_t end = std::min(first + m_options.batchSize, m_set.size());
    for (std::size_t index = first; index < end; ++index) {
        if (Stopped() || m_abandoned.load(std::memory_order_relaxed)) return false;
        const int number = static_cast<int>(index) + 1;
        slot.reporter->BeginPuzzle(number, m_set.origin(index));
        const PuzzleOutcome outcome =
            worker.driver->Run(m_set.puzzle(index), number, m_options.maxPresses, *slot.reporter);
        slot.reporter->EndPuzzle(number, outcome, worker.driver->engine());
        slot.unrecordedSolutions += outcome.unrecordedSolutions;
        // One job goes on from this batch: the rest of it would be in vain.
        if (outcome.diskNearlyFull) {
            slot.diskNearlyFull = true;
            break;
        }
    }
    return !Stopped();
}

}  // namespace vexa::cli
