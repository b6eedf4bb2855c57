#include "engine/engine.h"

#include "engine/candidates.h"
#include "engine/grid_transfer.h"
#include "engine/messages.h"
#include "engine/pairs.h"
#include "engine/singles.h"
#include "engine/text_conversion.h"

namespace vexa {

Engine::Engine(DialogView& view, std::string recordPath)
    : m_view(view), m_record(std::move(recordPath)), m_search(m_board, view, m_record) {}

void Engine::Press() {
    m_pressPlacements.Clear();
    m_pressEliminations.Clear();
    m_pressMarked = false;
    if (ReadGivenCells() == kCellCount) {
        m_lastPress = {PressResult::End::AllEntered};
        m_view.ShowMessage(msg::kAllEntered);
        return;
    }
    // A number outside 0..9 names no candidate flag: refuse the press before
    // any rule runs, and let the user correct the first such box.
    if (const int bad = FirstOutOfRangeCell(); bad >= 0) {
        m_lastPress = {PressResult::End::Refused, bad};
        m_view.ShowMessage(msg::kOutOfRange);
        m_view.FocusCell(bad);
        return;
    }
    MarkCandidates(m_board);
    m_pressMarked = true;
    if (const int level = ClimbDeductionLevels(); level >= 0) {
        m_board.solveLevel = level;
        m_lastPress = {PressResult::End::Deduced};
        for (const Placement& placement : m_pressPlacements.entries()) {
            m_reasons[placement.cell] = {static_cast<std::int8_t>(level), placement.digit, placement.rule,
                                         placement.unit};
        }
    } else {
        RunExhaustiveSearch();
    }
    if (m_board.problemLevel < m_board.solveLevel) m_board.problemLevel = m_board.solveLevel;
    ShowGrid(m_board, m_view);
}

// One pass over the boxes: each cell takes the number in its box and is
// given exactly when that number is not 0; found and excluded carry over
// from earlier presses. Its twin in the mirror is the copy of it taken
// before the write, then given the same value and flag, so the mirror is in
// step when the pass ends.
int Engine::ReadGivenCells() {
    int filled = 0;
    for (int k = 0; k < kCellCount; ++k) {
        Cell& cell = m_board.cells[k];
        Cell& twin = m_board.boxCells[Board::TwinIndex(cell)];
        const std::int32_t value = ReadCellNumber(m_view.GetCellText(k));
        const std::uint8_t given = value != 0 ? 1 : 0;
        filled += given;
        twin = cell;
        cell.value = twin.value = value;
        cell.given = twin.given = given;
    }
    return filled;
}

int Engine::FirstOutOfRangeCell() const {
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t v = m_board.cells[k].value;
        if (v < 0 || v > 9) return k;
    }
    return -1;
}

int Engine::ClimbDeductionLevels() {
    if (ApplySingles(m_board, m_view, &m_pressPlacements)) return 0;
    PairsInColumns(m_board, &m_pressEliminations);
    PairsInRows(m_board, &m_pressEliminations);
    if (ApplySingles(m_board, m_view, &m_pressPlacements)) return 1;
    PairsInBoxes(m_board, &m_pressEliminations);
    if (ApplySingles(m_board, m_view, &m_pressPlacements)) return 2;
    return -1;
}

void Engine::RunExhaustiveSearch() {
    m_view.ShowMessage(msg::kVeryHard);
    m_view.ShowMessage(msg::kFinalProgram);
    // Set before the search so that the grid it shows, before any message
    // of its own, reads the levels the press ends with.
    m_board.solveLevel = 3;
    if (m_board.problemLevel < 3) m_board.problemLevel = 3;
    const bool solved = m_search.SearchAllSolutions();
    const SolutionSearch::Outcome& outcome = m_search.lastOutcome();
    m_lastPress = {PressResult::End::Searched, -1, solved, outcome.stopped};
    if (outcome.stopped) {
        // Neither "done" nor "impossible": the search did not reach its end.
        m_view.ShowMessage(FormatMessage(msg::kSearchStopped, outcome.solutions - outcome.unrecorded).view());
    } else {
        m_view.ShowMessage(solved ? msg::kDone : msg::kImpossible);
    }
}

DigitMask Engine::CandidatesAfterPress(int cell) const {
    const Cell& target = m_board.cells[static_cast<std::size_t>(cell)];
    if (!m_pressMarked || target.value != 0) return 0;
    DigitMask candidates = CandidateMask(target);
    for (const Placement& placement : m_pressPlacements.entries()) {
        const Cell& written = m_board.cells[placement.cell];
        if (written.row == target.row || written.col == target.col || written.box == target.box) {
            candidates &= static_cast<DigitMask>(~DigitBit(placement.digit));
        }
    }
    return candidates;
}

DigitMask Engine::PairEliminatedInPress(int cell) const {
    if (!m_pressMarked || m_board.cells[static_cast<std::size_t>(cell)].value != 0) return 0;
    DigitMask eliminated = 0;
    for (const PairElimination& elimination : m_pressEliminations.entries()) {
        if (elimination.cell == cell) eliminated |= DigitBit(elimination.digit);
    }
    return eliminated;
}

void Engine::ResetBoard() {
    m_board = Board{};
    m_reasons.fill(CellReason{});
    m_pressPlacements.Clear();
    m_pressEliminations.Clear();
    m_pressMarked = false;
    m_lastPress = {};
}

void Engine::ClearBoard() {
    m_board.ClearAllCells();
    m_reasons.fill(CellReason{});
    m_pressEliminations.Clear();
    m_pressMarked = false;
    for (int k = 0; k < kCellCount; ++k) m_view.SetCellText(k, {});
}

bool Engine::EmptySolutionRecord() {
    if (m_record.Empty()) return true;
    m_view.ShowMessage(msg::kRecordOpenFailed);
    return false;
}

}  // namespace vexa
