#include "cli/batch_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "cli/puzzle_driver.h"
#include "cli/record_append.h"
#include "cli/scratch_file.h"

namespace vexa::cli {
namespace {

// Slots per worker: a worker may finish this many batches, less one, ahead
// of the oldest batch not yet appended before it waits for that one.
constexpr std::size_t kSlotsPerJob = 4;

// A slot's scratch record is cut back to nothing once it holds this much.
constexpr std::int64_t kRecordScratchCutAt = 1 << 22;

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

    Slot(ScratchFile spill, ScratchFile solutions)
        : outputSpill(std::move(spill)),
          output(outputSpill.stream(), kSlotBufferBytes),
          record(std::move(solutions)) {}

    ScratchFile outputSpill;  // the report beyond what the buffer holds
    Output output;
    ScratchFile record;           // the batch's solution blocks, from recordFrom on
    std::int64_t recordFrom = 0;  // where the blocks of the slot's next batch start
    std::unique_ptr<RunReporter> reporter;
    std::int64_t unrecordedSolutions = 0;  // solutions the batch's own record could not take

    // Guarded by BatchRun::m_mutex. While Running the slot belongs to its
    // worker, while Done to the appending thread.
    State state = State::Free;
    std::size_t batch = 0;
};

// A worker's driver records into whichever slot's record file the
// descriptor `recordFd` is made to refer to; the engine opens its record by
// name for every solution, and /proc/self/fd/N is that name.
struct BatchRun::Worker {
    Worker(int fd, const BatchRunOptions& options)
        : recordFd(fd), driver(std::make_unique<PuzzleDriver>(PathOfDescriptor(fd))) {
        driver->SetSolutionLimit(options.maxSolutions);
        driver->SetStopFlag(options.stopFlag);
    }
    ~Worker() { ::close(recordFd); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    int recordFd;
    std::unique_ptr<PuzzleDriver> driver;
    std::thread thread;
};

BatchRun::BatchRun(const BatchRunOptions& options, const PuzzleSet& set, ReporterFactory makeReporter)
    : m_options(options), m_set(set), m_makeReporter(std::move(makeReporter)) {}

BatchRun::~BatchRun() {
    for (auto& worker : m_workers) {
        if (worker->thread.joinable()) worker->thread.join();
    }
}

std::unique_ptr<BatchRun> BatchRun::Prepare(const BatchRunOptions& options, const PuzzleSet& set,
                                            ReporterFactory makeReporter) {
    std::unique_ptr<BatchRun> run(new BatchRun(options, set, std::move(makeReporter)));
    if (run->m_options.batchSize == 0) run->m_options.batchSize = kDefaultBatchSize;
    const std::size_t workers =
        std::min<std::size_t>(static_cast<std::size_t>(options.jobs), run->BatchCount());
    for (std::size_t i = 0; i < kSlotsPerJob * workers; ++i) {
        std::optional<ScratchFile> spill = ScratchFile::Create();
        std::optional<ScratchFile> record = ScratchFile::Create();
        if (!spill || !record) return nullptr;
        run->m_slots.push_back(std::make_unique<Slot>(std::move(*spill), std::move(*record)));
    }
    for (std::size_t i = 0; i < workers; ++i) {
        const int fd = ::fcntl(run->m_slots[i]->record.fd(), F_DUPFD_CLOEXEC, 0);
        if (fd < 0) return nullptr;
        run->m_workers.push_back(std::make_unique<Worker>(fd, run->m_options));
    }
    // The record is reached through /proc: without it, no batch could
    // record anything.
    if (!run->m_workers.empty()) {
        const int probe =
            ::open(PathOfDescriptor(run->m_workers[0]->recordFd).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (probe < 0) return nullptr;
        ::close(probe);
    }
    return run;
}

bool BatchRun::Stopped() const {
    return m_options.stopFlag != nullptr && m_options.stopFlag->load(std::memory_order_relaxed);
}

std::size_t BatchRun::BatchCount() const {
    return (m_set.size() + m_options.batchSize - 1) / m_options.batchSize;
}

BatchRun::Result BatchRun::Run(RunReporter& runReporter, Output& out) {
    for (auto& worker : m_workers) worker->thread = std::thread([this, &worker] { Work(*worker); });

    Result result;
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
        if (!slot.output.MoveInto(out)) result.outputFailed = true;
        result.unrecordedSolutions += slot.unrecordedSolutions;
        const std::int64_t recordEnd = ::lseek(slot.record.fd(), 0, SEEK_END);
        result.unrecordedSolutions +=
            AppendRecordBlocks(slot.record.fd(), slot.recordFrom, recordEnd, m_options.recordPath);
        // The next batch's blocks follow these; the file is cut back only
        // once it is large, since ext4 writes a file cut to nothing out to
        // disk when it is next closed, which the engine does at every solution.
        slot.recordFrom = recordEnd;
        if (recordEnd >= kRecordScratchCutAt && slot.record.Clear()) slot.recordFrom = 0;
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
    for (auto& worker : m_workers) worker->thread.join();
    return result;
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
    int pointed = -1;
    do {
        pointed = ::dup2(slot.record.fd(), worker.recordFd);
    } while (pointed < 0 && (errno == EINTR || errno == EBUSY));
    if (pointed < 0) return false;
    slot.reporter = m_makeReporter(slot.output);
    slot.unrecordedSolutions = 0;
    const std::size_t first = batch * m_options.batchSize;
    const std::size_t end = std::min(first + m_options.batchSize, m_set.size());
    for (std::size_t index = first; index < end; ++index) {
        if (Stopped()) return false;
        const int number = static_cast<int>(index) + 1;
        slot.reporter->BeginPuzzle(number, m_set.origin(index));
        const PuzzleOutcome outcome =
            worker.driver->Run(m_set.puzzle(index), number, m_options.maxPresses, *slot.reporter);
        slot.reporter->EndPuzzle(number, outcome, worker.driver->engine());
        slot.unrecordedSolutions += outcome.unrecordedSolutions;
    }
    return !Stopped();
}

}  // namespace vexa::cli
