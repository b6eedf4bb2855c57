#include "presentation/analysis_presenter.h"

#include "presentation/grid_transfer.h"

namespace vexa {

void AnalysisPresenter::Press() {
    m_view.ReadCellNumbers(m_values);
    const std::int32_t solveLevelBefore = m_engine.solveLevel();
    const std::int32_t problemLevelBefore = m_engine.problemLevel();
    const PressResult& press = m_engine.Press(m_values);
    switch (press.end) {
        case PressResult::End::AllEntered:
            ShowMessages(press);
            return;
        case PressResult::End::Refused:
            ShowMessages(press);
            m_view.FocusCell(press.refusedCell);
            return;
        default:
            break;
    }
    // Each singles sweep that wrote nothing asks for a repaint, as the
    // deductions colour the grid; the one that wrote shows the grid first,
    // with the levels the press started from.
    const int quietSweeps = press.end == PressResult::End::Deduced ? press.level : 3;
    for (int sweep = 0; sweep < quietSweeps; ++sweep) m_view.RequestRepaint();
    if (press.end == PressResult::End::Deduced) {
        ShowGrid(m_engine.values(), solveLevelBefore, problemLevelBefore, m_view);
        m_view.RequestRepaint();
        ShowGrid(m_engine.values(), m_engine.solveLevel(), m_engine.problemLevel(), m_view);
        return;
    }
    ShowMessages(press);  // the search's two announcements
    const PressResult& searched = m_engine.Search(*this);
    const Board& board = m_engine.board();
    // The boxes are written only when the search has ended, so that it runs
    // at the engine's speed rather than the display's; the last solution
    // shows under the messages of its end.
    if (searched.solved) ShowGrid(board, m_view);
    ShowMessages(searched);
    ShowGrid(board, m_view);
}

void AnalysisPresenter::ClearBoard() {
    m_engine.ClearBoard();
    for (int k = 0; k < kCellCount; ++k) m_view.SetCellText(k, {});
}

bool AnalysisPresenter::EmptySolutionRecord() {
    if (m_engine.record().Empty()) return true;
    m_view.ShowMessage({MessageId::RecordOpenFailed});
    return false;
}

void AnalysisPresenter::ShowMessages(const PressResult& press) {
    for (const MessageNote& message : press.messages) m_view.ShowMessage(message);
}

void AnalysisPresenter::OnSolutionsLost(std::int64_t lost, std::int64_t lostInSearch, const Board& board) {
    // One message box for the first loss, with the grid showing the solution
    // at hand; one box per solution would bury the user in them. The number
    // lost is told when the search ends.
    if (lost != lostInSearch) return;
    ShowGrid(board, m_view);
    m_view.ShowMessage({MessageId::RecordOpenFailed});
}

}  // namespace vexa
