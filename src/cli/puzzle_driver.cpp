#include "cli/puzzle_driver.h"

namespace vexa::cli {

PuzzleDriver::PuzzleDriver(std::string recordPath) : m_engine(m_dialog, std::move(recordPath)) {}

PuzzleOutcome PuzzleDriver::Run(const Puzzle& puzzle, int puzzleNumber, long maxPresses,
                                PressObserver& observer) {
    m_engine.ResetBoard();
    m_dialog.TypeValues(puzzle);
    m_dialog.SetListener(&observer);

    PuzzleOutcome outcome;
    for (std::int8_t v : puzzle) outcome.givens += v != 0;
    while (maxPresses < 0 || outcome.presses < maxPresses) {
        if (m_stopFlag != nullptr && m_stopFlag->load(std::memory_order_relaxed)) {
            outcome.interrupted = true;
            break;
        }
        ++outcome.presses;
        observer.BeginPress(puzzleNumber, outcome.presses);
        m_engine.Press();
        observer.EndPress(m_engine);

        const PressResult& press = m_engine.lastPress();
        outcome.lastEnd = press.end;
        if (press.end == PressResult::End::AllEntered) {
            outcome.levels += '-';
            break;
        }
        if (press.end == PressResult::End::Refused) {
            outcome.levels += 'x';
            outcome.refusedCell = press.refusedCell;
            break;
        }
        outcome.levels += static_cast<char>('0' + m_engine.board().solveLevel);
        if (press.end == PressResult::End::Searched) {
            outcome.solved = press.solved;
            outcome.stopped = press.stopped;
            outcome.solutions = m_engine.search().lastOutcome().solutions;
            outcome.overflowRow = m_engine.search().lastOutcome().overflowRow;
            outcome.unrecordedSolutions = m_engine.search().lastOutcome().unrecorded;
            break;
        }
    }
    outcome.problemLevel = m_engine.board().problemLevel;
    m_dialog.SetListener(nullptr);
    return outcome;
}

}  // namespace vexa::cli
