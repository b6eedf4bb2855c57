/*
 * Runs one puzzle on the shared engine as a series of presses, each taking the cells the last one
 * left, until a press ends the puzzle, the limit is reached or the stop flag is seen. A press that
 * calls for a search gets the driver itself as the search's observer, so the private callbacks
 * reach the caller's observer through m_observer.
 */
#include "cli/puzzle_driver.h"

namespace vexa::cli {

PuzzleDriver::PuzzleDriver(std::string recordPath) : m_engine(std::move(recordPath)) {
    // Search after search into one record: opened once rather than by each.
    m_engine.record().SetKeptOpenBetweenSearches(true);
}

// Uses m_observer unchecked, so it may be called only while Run has it set.
void PuzzleDriver::TellMessages(const PressResult& press) {
    for (const MessageNote& message : press.messages) m_observer->OnMessage(message);
}

PuzzleOutcome PuzzleDriver::Run(const Puzzle& puzzle, int puzzleNumber, long maxPresses,
                                PressObserver& observer) {
    m_engine.ResetBoard();
    m_observer = &observer;
    for (int k = 0; k < kCellCount; ++k) m_values[k] = puzzle[k];

    PuzzleOutcome outcome;
    for (std::int8_t v : puzzle) outcome.givens += v != 0;
    // A limit of 0 makes no press at all and leaves lastEnd at None.
    while (maxPresses < 0 || outcome.presses < maxPresses) {
        if (StopFlagged()) {
            outcome.interrupted = true;
            break;
        }
        ++outcome.presses;
        observer.BeginPress(puzzleNumber, outcome.presses);
        // A pointer, so that a search's result can take the place of the press's and the code
        // below handles one final end.
        const PressResult* press = &m_engine.Press(m_values);
        TellMessages(*press);
        if (press->end == PressResult::End::SearchNext) {
            press = &m_engine.Search(*this);
            TellMessages(*press);
        }
        observer.EndPress(m_engine);

        outcome.lastEnd = press->end;
        if (press->end == PressResult::End::AllEntered) {
            outcome.levels += '-';
            break;
        }
        if (press->end == PressResult::End::Refused) {
            outcome.levels += 'x';
            outcome.refusedCell = press->refusedCell;
            break;
        }
        outcome.levels += static_cast<char>('0' + m_engine.solveLevel());
        if (press->end == PressResult::End::Searched) {
            const SolutionSearch::Outcome& search = m_engine.search().lastOutcome();
            outcome.solved = press->solved;
            outcome.stopped = press->stopped;
            outcome.diskNearlyFull = search.diskNearlyFull;
            outcome.solutions = search.solutions;
            outcome.overflowRow = search.overflowRow;
            outcome.unrecordedSolutions = search.unrecorded;
            break;
        }
        // The next press reads the cells as this one left them.
        m_values = m_engine.values();
    }
    outcome.problemLevel = m_engine.problemLevel();
    // The observer belongs to the caller and may be gone after the return; OnSolutionsLost checks
    // for this null.
    m_observer = nullptr;
    return outcome;
}

}  // namespace vexa::cli
