#include "engine/engine.h"

#include "engine/candidates.h"
#include "engine/pairs.h"
#include "engine/singles.h"
#include "engine/grid_transfer.h"
#include "engine/messages.h"
#include "engine/text_conversion.h"

namespace vexa {

Engine::Engine(DialogView& view, std::string recordPath)
    : m_view(view), m_record(std::move(recordPath)), m_search(m_board, view, m_record) {}

void Engine::OnBnClickedStart() {
    m_pressPlacements.Clear();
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
    if (const int level = ClimbDeductionLevels(); level >= 0) {
        m_board.m_solveLevel = level;
        m_lastPress = {PressResult::End::Deduced};
        for (const Placement& placement : m_pressPlacements.entries()) {
            m_reasons[placement.cell] = {static_cast<std::int8_t>(level), placement.digit, placement.rule, placement.unit};
        }
    } else {
        RunFinalProgram();
    }
    if (m_board.m_problemLevel < m_board.m_solveLevel) m_board.m_problemLevel = m_board.m_solveLevel;
    ShowGrid(m_board, m_view);
}

// Clearing the values, reading the boxes and the marking pass, one after
// the other, leave each cell holding the number read from its box, given
// exactly when that number is not 0, found and excluded as they were, and its
// twin in the mirror a copy of it. Nothing reads the board in between, so
// one pass does the same: the boxes are read in the same order, through the
// same calls, and only the copies that the next step would overwrite are
// saved. The twin is copied before the cell is written, so that the copy
// never waits for those small writes.
int Engine::ReadGivenCells() {
    int filled = 0;
    for (int k = 0; k < kCellCount; ++k) {
        Cell& cell = m_board.m_cells[k];
        Cell& twin = m_board.m_boxCells[Board::TwinIndex(cell)];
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
        const std::int32_t v = m_board.m_cells[k].value;
        if (v < 0 || v > 9) return k;
    }
    return -1;
}

int Engine::ClimbDeductionLevels() {
    if (ApplySingles(m_board, m_view, &m_pressPlacements)) return 0;
    PairsInColumns(m_board);
    PairsInRows(m_board);
    if (ApplySingles(m_board, m_view, &m_pressPlacements)) return 1;
    PairsInBoxes(m_board);
    if (ApplySingles(m_board, m_view, &m_pressPlacements)) return 2;
    return -1;
}

void Engine::RunFinalProgram() {
    m_view.ShowMessage(msg::kVeryHard);
    m_view.ShowMessage(msg::kFinalProgram);
    m_search.m_patternCount = 0;
    // Set before the search so that every solution it shows reads level 3.
    m_board.m_solveLevel = 3;
    const bool solved = m_search.SearchAllSolutions();
    m_lastPress = {PressResult::End::Searched, -1, solved};
    m_view.ShowMessage(solved ? msg::kDone : msg::kImpossible);
}

void Engine::ResetBoard() {
    m_board = Board{};
    m_reasons.fill(CellReason{});
    m_pressPlacements.Clear();
    m_lastPress = {};
}

void Engine::OnBnClickedClear() {
    m_board.ClearAllCells();
    m_reasons.fill(CellReason{});
    for (int k = 0; k < kCellCount; ++k) m_view.SetCellText(k, {});
}

bool Engine::EmptySolutionRecord() {
    if (m_record.Empty()) return true;
    m_view.ShowMessage(msg::kRecordOpenFailed);
    return false;
}

}  // namespace vexa
