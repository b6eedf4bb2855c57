#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "cli/headless_dialog.h"
#include "cli/puzzle_input.h"
#include "engine/engine.h"

namespace vexa::cli {

// Hears about each press as it happens.
class PressObserver : public MessageListener {
   public:
    virtual void BeginPress(int puzzleNumber, int press) = 0;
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
    bool solved = false;         // with Searched
    bool stopped = false;        // with Searched: stopped at the solution limit or by an interrupt
    bool interrupted = false;    // the stop flag ended the puzzle before its presses did
    std::int64_t solutions = 0;  // with Searched
    int overflowRow = -1;        // with Searched: the row whose patterns overflowed
    int refusedCell = -1;        // with Refused
    std::int32_t problemLevel = 0;
    int givens = 0;                        // non-zero cells typed in
    std::int64_t unrecordedSolutions = 0;  // with Searched: solutions the record could not take
};

// Drives the engine as a user at the dialog would: types a puzzle into the
// boxes of a freshly built board and presses the analysis button until a
// press finds the grid full, reaches level 3 or is refused, or the press
// limit is reached. A set stop flag ends the search under way at its next
// poll and the puzzle before its next press.
class PuzzleDriver {
   public:
    explicit PuzzleDriver(std::string recordPath);

    // Empties the solution record once for the run; false if it cannot be.
    bool EmptyRecord() { return m_engine.record().Empty(); }

    // maxPresses < 0: no limit.
    PuzzleOutcome Run(const Puzzle& puzzle, int puzzleNumber, long maxPresses, PressObserver& observer);

    // Each search stops once it has found this many solutions; 0: no limit.
    void SetSolutionLimit(std::int64_t limit) { m_dialog.SetSolutionLimit(limit); }
    // Solutions go to `sink` in place of the record file; null: the file.
    void SetRecordSink(RecordSink* sink) { m_engine.record().SetSink(sink); }
    void SetStopFlag(const std::atomic<bool>* flag) {
        m_stopFlag = flag;
        m_dialog.SetStopFlag(flag);
    }

    const Engine& engine() const { return m_engine; }
    HeadlessDialog& dialog() { return m_dialog; }

   private:
    HeadlessDialog m_dialog;
    Engine m_engine;
    const std::atomic<bool>* m_stopFlag = nullptr;
};

}  // namespace vexa::cli
