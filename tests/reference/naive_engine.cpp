#include "reference/naive_engine.h"

#include "presentation/message_texts.h"
#include "reference/board_pairs.h"
#include "reference/naive_rules.h"

namespace vexa::reference {
NaiveEngine::NaiveEngine(DialogView& view, std::string recordPath)
    : m_view(view), m_record(std::move(recordPath)), m_search(m_board, m_record) {}

void NaiveEngine::Press() {
    CellValues held{};
    for (int k = 0; k < kCellCount; ++k) held[k] = m_board.cells[k].value;
    m_board.ClearCellValues();
    reference::ReadGridFromEdits(m_board, m_view);
    // A value the board held that now reads otherwise: the eliminations of
    // earlier presses may rest on it, so they all go.
    bool edited = false;
    for (int k = 0; k < kCellCount; ++k) {
        if (held[k] != 0 && m_board.cells[k].value != held[k]) edited = true;
    }
    if (edited) {
        for (Cell& cell : m_board.cells) {
            cell.found = 0;
            cell.excluded.fill(0);
        }
    }
    if (MarkGivenCells() == kCellCount) {
        m_lastPress = PressResult{};
        m_lastPress.end = PressResult::End::AllEntered;
        m_view.ShowMessage({MessageId::AllEntered});
        return;
    }
    // A number outside 0..9 names no candidate flag: refuse the press before
    // any rule runs, and let the user correct the first such box.
    if (const int bad = FirstOutOfRangeCell(); bad >= 0) {
        m_lastPress = PressResult{};
        m_lastPress.end = PressResult::End::Refused;
        m_lastPress.refusedCell = bad;
        m_view.ShowMessage({MessageId::OutOfRange});
        m_view.FocusCell(bad);
        return;
    }
    reference::MarkCandidates(m_board);
    if (const int level = ClimbDeductionLevels(); level >= 0) {
        m_board.solveLevel = level;
        m_lastPress = PressResult{};
        m_lastPress.end = PressResult::End::Deduced;
        m_lastPress.level = level;
    } else {
        RunExhaustiveSearch();
    }
    if (m_board.problemLevel < m_board.solveLevel) m_board.problemLevel = m_board.solveLevel;
    reference::ShowGrid(m_board, m_view);
}

int NaiveEngine::MarkGivenCells() {
    int filled = 0;
    for (Cell& cell : m_board.cells) {
        if (cell.value != 0) {
            ++filled;
            cell.given = 1;
        }
        m_board.boxCells[MirroredBoard::TwinIndex(cell)] = cell;
    }
    return filled;
}

int NaiveEngine::FirstOutOfRangeCell() const {
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t v = m_board.cells[k].value;
        if (v < 0 || v > 9) return k;
    }
    return -1;
}

int NaiveEngine::ClimbDeductionLevels() {
    if (reference::ApplySingles(m_board, m_view)) return 0;
    PairsInColumns(m_board);
    PairsInRows(m_board);
    if (reference::ApplySingles(m_board, m_view)) return 1;
    PairsInBoxes(m_board);
    if (reference::ApplySingles(m_board, m_view)) return 2;
    return -1;
}

void NaiveEngine::RunExhaustiveSearch() {
    m_view.ShowMessage({MessageId::VeryHard});
    m_view.ShowMessage({MessageId::FinalProgram});
    // Set before the search so that the grid it shows, before any message
    // of its own, reads the levels the press ends with.
    m_board.solveLevel = 3;
    if (m_board.problemLevel < 3) m_board.problemLevel = 3;
    const bool solved = m_search.SearchAllSolutions(*this);
    const NaivePatternSearch::Outcome& outcome = m_search.lastOutcome();
    m_lastPress = PressResult{};
    m_lastPress.end = PressResult::End::Searched;
    m_lastPress.level = 3;
    m_lastPress.solved = solved;
    m_lastPress.stopped = outcome.stopped;
    if (outcome.overflowRow >= 0) m_view.ShowMessage({MessageId::PatternOverflow});
    // The grid is shown when the search ends, under the messages of its end.
    if (solved) reference::ShowGrid(m_board, m_view);
    if (outcome.unrecorded > 0) m_view.ShowMessage({MessageId::UnrecordedSolutions, outcome.unrecorded});
    if (outcome.stopped) {
        m_view.ShowMessage({MessageId::SearchStopped, outcome.solutions - outcome.unrecorded});
    } else {
        m_view.ShowMessage({solved ? MessageId::Done : MessageId::Impossible});
    }
}

void NaiveEngine::OnSolutionsLost(std::int64_t lost, std::int64_t lostInSearch, const Board& board) {
    if (lost != lostInSearch) return;
    reference::ShowGrid(board, m_view);
    m_view.ShowMessage({MessageId::RecordOpenFailed});
}

bool NaiveEngine::EmptySolutionRecord() {
    if (m_record.Empty()) return true;
    m_view.ShowMessage({MessageId::RecordOpenFailed});
    return false;
}

}  // namespace vexa::reference
