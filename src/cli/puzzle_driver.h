#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "cli/puzzle_input.h"
#include "engine/engine.h"

namespace vexa::cli {

// Hears about each press as it happens.
class PressObserver {
   public:
    virtual ~PressObserver() = default;
    virtual void BeginPress(int puzzleNumber, int press) = 0;
    // Every message of the press, in the order the dialog shows them.
    virtual void OnMessage(const MessageNote& message) = 0;
    virtual void EndPress(const Engine& engine) = 0;
};

// What one puzzle's run came to.
struct PuzzleOutcome {
    int presses = 0;
    // One character per press: '0'..'3' for the level it reached, '-' for a
    // press that found every cell filled, 'x' for one refused for a number
    // outside 0..9. Runs never exceed 82 presses unless a limit is given.
    std::string levels;
    PressResult::End lastEnd = PressResult::End::None;
    bool solved = false;          // with Searched
    bool stopped = false;         // with Searched: stopped at the solution limit or by an interrupt,
    bool diskNearlyFull = false;  // or by itself, before the record would leave its disk nearly full
    bool interrupted = false;     // the stop flag ended the puzzle before its presses did
    std::int64_t solutions = 0;   // with Searched
    int overflowRow = -1;         // with Searched: the row whose patterns overflowed
    int refusedCell = -1;         // with Refused
    std::int32_t problemLevel = 0;
    int givens = 0;                        // non-zero cells typed in
    std::int64_t unrecordedSolutions = 0;  // with Searched: solutions the record could not take
};

// Drives the engine as a user at the dialog would: a freshly built board
// takes the puzzle's values (a value outside 0..9 reads as the dialog's box
// reads its "%d", so the press refuses it as the dialog does) and the
// analysis button is pressed until a press finds the grid full, reaches
// level 3 or is refused, or the press limit is reached. A set stop flag
// ends the search under way at its next poll and the puzzle before its
// next press.
class PuzzleDriver final : private SearchObserver {
   public:
    explicit PuzzleDriver(std::string recordPath);

    // Empties the solution record once for the run; false if it cannot be.
    bool EmptyRecord() { return m_engine.record().Empty(); }
    // The record stays open from the first search that writes to it to the
    // end of the run: this closes it, and returns the solutions lost when
    // closing fails.
    std::int64_t CloseRecord() { return m_engine.record().CloseKeptFile(); }
    // The record, for a run that defers the ends of its searches
    // (SolutionRecord::SetSearchEndsDeferred).
    SolutionRecord& record() { return m_engine.record(); }

    // maxPresses < 0: no limit.
    PuzzleOutcome Run(const Puzzle& puzzle, int puzzleNumber, long maxPresses, PressObserver& observer);

    // Each search stops once it has found this many solutions; 0: no limit.
    void SetSolutionLimit(std::int64_t limit) { m_solutionLimit = limit; }
    // Whether a row with too many fillings ends a search before it starts
    // (on unless turned off).
    void SetRowLimit(bool on) { m_engine.search().SetRowLimit(on); }
    // Solutions go to `sink` in place of the record file; null: the file.
    void SetRecordSink(RecordSink* sink) { m_engine.record().SetSink(sink); }
    // Where the record's free space comes from (statvfs unless set).
    void SetDiskSpaceMeasure(DiskSpaceMeasure& measure) { m_engine.record().SetDiskSpaceMeasure(measure); }
    void SetStopFlag(const std::atomic<bool>* flag) { m_stopFlag = flag; }

    const Engine& engine() const { return m_engine; }
    // The cell values the next press of a run takes.
    const CellValues& nextValues() const { return m_values; }

   private:
    bool StopFlagged() const { return m_stopFlag != nullptr && m_stopFlag->load(std::memory_order_relaxed); }
    // Stops a search that has found the solution limit, or once the stop
    // flag is set.
    SearchCommand OnProgress(const SearchProgress& progress) override {
        const bool atLimit = m_solutionLimit > 0 && progress.solutions >= m_solutionLimit;
        return atLimit || StopFlagged() ? SearchCommand::Stop : SearchCommand::Continue;
    }
    // The first loss of a search is told at once, as the dialog tells it.
    void OnSolutionsLost(std::int64_t lost, std::int64_t lostInSearch, const Board&) override {
        if (lost == lostInSearch && m_observer != nullptr)
            m_observer->OnMessage({MessageId::RecordOpenFailed});
    }
    void TellMessages(const PressResult& press);

    Engine m_engine;
    CellValues m_values{};
    PressObserver* m_observer = nullptr;  // during Run
    std::int64_t m_solutionLimit = 0;
    const std::atomic<bool>* m_stopFlag = nullptr;
};

}  // namespace vexa::cli
