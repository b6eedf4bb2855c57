#include "engine/engine.h"

#include "board/grid_pairs.h"
#include "board/grid_singles.h"

namespace vexa {

Engine::Engine(std::string recordPath) : m_record(std::move(recordPath)), m_search(m_state.board, m_record) {
    // A search writes its solutions a buffer at a time.
    m_record.SetBuffered(true);
}

const PressResult& Engine::Press(const CellValues& values) {
    // A press that follows one whose writes are still pending carries on
    // from its grid and compares with the values it left; otherwise it
    // reads the board.
    const bool followsPress = m_state.backlog.pending;
    m_state.placements.Clear();
    m_state.eliminations.Clear();
    m_state.marked = false;
    m_state.lastPress = PressResult{};
    const BoxNumbers numbers = TakeValues(values);
    // Eliminations carried over from earlier presses were drawn from the
    // digits then on the board; once one of them was removed or changed,
    // any of them may be wrong, so the press starts from clear flags, as
    // after clearing (the boxes and the levels stay). Digits only added keep
    // every flag sound.
    if (followsPress ? numbers.anyLeftRemovedOrChanged : AnyHeldValueRemovedOrChanged()) {
        m_state.backlog = BoardBacklog{};  // the clearing overwrites all it held
        m_state.board.ClearAllCells();
        m_state.reasons.fill(CellReason{});
    }
    if (numbers.filled == kCellCount) {
        SettleBoard();      // for its flags and found digits: the rest is written again here
        m_state.grid = {};  // nothing ruled out: the board just takes the numbers
        m_state.grid.Store(m_state.values, m_state.board);
        m_state.lastPress.end = PressResult::End::AllEntered;
        m_state.lastPress.messages.Add({MessageId::AllEntered});
        return m_state.lastPress;
    }
    // A number outside 0..9 names no candidate flag: refuse the press before
    // any rule runs, naming the first such cell for the user to correct.
    if (numbers.anyOutOfRange) {
        SettleBoard();
        m_state.grid = {};
        m_state.grid.Store(m_state.values, m_state.board);
        m_state.lastPress.end = PressResult::End::Refused;
        m_state.lastPress.refusedCell = FirstOutOfRangeCell();
        m_state.lastPress.messages.Add({MessageId::OutOfRange});
        return m_state.lastPress;
    }
    if (m_state.backlog.pending) {
        m_state.grid.LoadAfterPress(m_state.values);
    } else {
        m_state.grid.Load(m_state.board, m_state.values);
    }
    m_state.marked = true;
    const int level = ClimbDeductionLevels();
    // The rules worked on the grid alone. The board takes their flags and
    // digits when it is next read (SettleBoard): most presses are followed
    // by another, which reads the grid instead.
    m_state.backlog.Add(m_state.grid, m_state.placements);
    for (const Placement& placement : m_state.placements.entries()) {
        m_state.values[placement.cell] = placement.digit;
    }
    Board& board = m_state.board;
    if (level >= 0) {
        board.solveLevel = level;
        m_state.lastPress.end = PressResult::End::Deduced;
        m_state.lastPress.level = level;
        for (const Placement& placement : m_state.placements.entries()) {
            m_state.reasons[placement.cell] = {static_cast<std::int8_t>(level), placement.digit,
                                               placement.rule, placement.unit};
        }
    } else {
        m_state.lastPress.end = PressResult::End::SearchNext;
        m_state.lastPress.level = 3;
        m_state.lastPress.messages.Add({MessageId::VeryHard});
        m_state.lastPress.messages.Add({MessageId::FinalProgram});
        board.solveLevel = 3;
    }
    if (board.problemLevel < board.solveLevel) board.problemLevel = board.solveLevel;
    return m_state.lastPress;
}

const PressResult& Engine::Search(SearchObserver& observer) {
    if (m_state.lastPress.end != PressResult::End::SearchNext) return m_state.lastPress;
    SettleBoard();  // the search starts from the board
    const bool solved = m_search.SearchAllSolutions(observer);
    const SolutionSearch::Outcome& outcome = m_search.lastOutcome();
    PressResult& press = m_state.lastPress;
    press = PressResult{};
    press.end = PressResult::End::Searched;
    press.level = 3;
    press.solved = solved;
    press.stopped = outcome.stopped;
    if (outcome.overflowRow >= 0) press.messages.Add({MessageId::PatternOverflow});
    if (outcome.unrecorded > 0) press.messages.Add({MessageId::UnrecordedSolutions, outcome.unrecorded});
    if (outcome.stopped) {
        // Neither "done" nor "impossible": the search did not reach its end.
        press.messages.Add({outcome.diskNearlyFull ? MessageId::DiskNearlyFull : MessageId::SearchStopped,
                            outcome.solutions - outcome.unrecorded});
    } else {
        press.messages.Add({solved ? MessageId::Done : MessageId::Impossible});
    }
    return press;
}

Engine::BoxNumbers Engine::TakeValues(const CellValues& values) {
    // One pass the compiler turns into vector code: a number u in 0..9 has
    // both u and u + 6 below 16; any other (a negative one included, as
    // unsigned) has a bit above them in one of the two.
    int filled = 0;
    std::uint32_t outside = 0;
    std::uint32_t leftChanged = 0;
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t value = values[k];
        const std::int32_t left = m_state.values[k];
        const auto u = static_cast<std::uint32_t>(value);
        filled += value != 0;
        outside |= (u | (u + 6)) & ~15u;
        leftChanged |= static_cast<std::uint32_t>((left != 0) & (left != value));
        m_state.values[k] = value;
    }
    return {filled, outside != 0, leftChanged != 0};
}

bool Engine::AnyHeldValueRemovedOrChanged() const {
    bool changed = false;
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t held = m_state.board.cells[k].value;
        changed |= (held != 0) & (held != m_state.values[k]);
    }
    return changed;
}

void Engine::SettleBoard() const {
    if (m_state.backlog.pending) m_state.backlog.WriteInto(m_state.board, m_state.values, m_state.grid.given);
}

int Engine::FirstOutOfRangeCell() const {
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t v = m_state.values[k];
        if (v < 0 || v > 9) return k;
    }
    return -1;
}

int Engine::ClimbDeductionLevels() {
    if (FindSingles(m_state.grid, m_state.placements)) return 0;
    FindHiddenPairs(m_state.grid, PairUnit::Column, m_state.eliminations);
    FindHiddenPairs(m_state.grid, PairUnit::Row, m_state.eliminations);
    if (FindSingles(m_state.grid, m_state.placements)) return 1;
    FindHiddenPairs(m_state.grid, PairUnit::Box, m_state.eliminations);
    if (FindSingles(m_state.grid, m_state.placements)) return 2;
    return -1;
}

std::array<unsigned, 27> Engine::PressDigitsByUnit() const {
    std::array<unsigned, 27> digits{};
    for (const Placement& placement : m_state.placements.entries()) {
        const int r = placement.cell / 9, c = placement.cell % 9;
        const unsigned bit = DigitBit(placement.digit);
        digits[r] |= bit;
        digits[9 + c] |= bit;
        digits[18 + BoxOf(r, c)] |= bit;
    }
    return digits;
}

namespace {

// A cell's candidates less the digits the press wrote in its row, column or
// box (`written`, as PressDigitsByUnit gives them).
DigitMask CandidatesLeft(const Cell& cell, int k, const std::array<unsigned, 27>& written) {
    const int r = k / 9, c = k % 9;
    return static_cast<DigitMask>(CandidateMask(cell) &
                                  ~(written[r] | written[9 + c] | written[18 + BoxOf(r, c)]));
}

}  // namespace

DigitMask Engine::CandidatesAfterPress(int cell) const {
    SettleBoard();
    const Cell& target = m_state.board.cells[static_cast<std::size_t>(cell)];
    if (!m_state.marked || target.value != 0) return 0;
    return CandidatesLeft(target, cell, PressDigitsByUnit());
}

void Engine::CandidatesAfterPress(std::array<DigitMask, kCellCount>& candidates) const {
    SettleBoard();
    candidates.fill(0);
    if (!m_state.marked) return;
    const std::array<unsigned, 27> written = PressDigitsByUnit();
    for (int k = 0; k < kCellCount; ++k) {
        if (m_state.board.cells[k].value == 0)
            candidates[k] = CandidatesLeft(m_state.board.cells[k], k, written);
    }
}

DigitMask Engine::PairEliminatedInPress(int cell) const {
    SettleBoard();
    if (!m_state.marked || m_state.board.cells[static_cast<std::size_t>(cell)].value != 0) return 0;
    DigitMask eliminated = 0;
    for (const PairElimination& elimination : m_state.eliminations.entries()) {
        if (elimination.cell == cell) eliminated |= DigitBit(elimination.digit);
    }
    return eliminated;
}

void Engine::ResetBoard() {
    // The state PressState{} is, without building and copying all of one
    // (some 10 kB, for every puzzle of a run): the logs' entries past their
    // counts are no part of it.
    m_state.backlog = BoardBacklog{};
    m_state.board.ClearAllCells();
    m_state.board.solveLevel = 0;
    m_state.board.problemLevel = 0;
    m_state.lastPress = PressResult{};
    m_state.values.fill(0);
    m_state.grid = CandidateGrid{};
    m_state.placements.Clear();
    m_state.eliminations.Clear();
    m_state.marked = false;
    m_state.reasons.fill(CellReason{});
}

void Engine::ClearBoard() {
    m_state.backlog = BoardBacklog{};
    m_state.board.ClearAllCells();
    m_state.reasons.fill(CellReason{});
    m_state.eliminations.Clear();
    m_state.marked = false;
    m_state.values.fill(0);
}

}  // namespace vexa
