#include "cli/puzzle_driver.h"

#include "engine/messages.h"

namespace vexa::cli {
namespace {

// Passes every message on, counting the solutions that the record could not
// take: the engine reports each of them with the record's message and
// otherwise carries on.
class RecordFailureCounter final : public MessageListener {
public:
    explicit RecordFailureCounter(MessageListener& next) : m_next(next) {}
    void OnMessage(std::string_view text) override {
        if (text == msg::kRecordOpenFailed) ++m_failures;
        m_next.OnMessage(text);
    }
    std::int64_t failures() const { return m_failures; }

private:
    MessageListener& m_next;
    std::int64_t m_failures = 0;
};

}  // namespace

PuzzleDriver::PuzzleDriver(std::string recordPath) : m_engine(m_dialog, std::move(recordPath)) {}

PuzzleOutcome PuzzleDriver::Run(const Puzzle& puzzle, int puzzleNumber, long maxPresses,
                                PressObserver& observer) {
    m_engine.ResetBoard();
    m_dialog.TypeValues(puzzle);
    RecordFailureCounter recordFailures(observer);
    m_dialog.SetListener(&recordFailures);

    PuzzleOutcome outcome;
    for (std::int8_t v : puzzle) outcome.givens += v != 0;
    while (maxPresses < 0 || outcome.presses < maxPresses) {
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
            outcome.solutions = m_engine.search().lastOutcome().solutions;
            outcome.overflowRow = m_engine.search().lastOutcome().overflowRow;
            break;
        }
    }
    outcome.problemLevel = m_engine.board().problemLevel;
    outcome.unrecordedSolutions = recordFailures.failures();
    m_dialog.SetListener(nullptr);
    return outcome;
}

}  // namespace vexa::cli
