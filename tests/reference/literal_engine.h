#pragma once

#include <string>

#include "analysis/engine.h"
#include "board/board.h"
#include "reference/literal_search.h"
#include "search/solution_record.h"
#include "ui/dialog_view.h"

namespace vexa::reference {

// The press of the analysis button built from the literal forms only: the
// yardstick that differential tests and the benchmark hold the program's
// Engine against. Same interface and the same order of effects as Engine.
class LiteralEngine {
public:
    explicit LiteralEngine(DialogView& view, std::string recordPath = kDefaultRecordPath);

    void OnBnClickedStart();
    bool EmptySolutionRecord();

    const PressResult& lastPress() const { return m_lastPress; }
    void ResetBoard() { m_board = Board{}; }

    Board& board() { return m_board; }
    const Board& board() const { return m_board; }
    LiteralPatternSearch& search() { return m_search; }
    const LiteralPatternSearch& search() const { return m_search; }

private:
    int MarkGivenCells();
    int FirstOutOfRangeCell() const;
    int ClimbDeductionLevels();
    void RunFinalProgram();

    DialogView& m_view;
    Board m_board;
    SolutionRecord m_record;
    LiteralPatternSearch m_search;
    PressResult m_lastPress;
};

}  // namespace vexa::reference
