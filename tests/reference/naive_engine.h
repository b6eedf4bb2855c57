#pragma once

#include <string>

#include "board/board.h"
#include "engine/engine.h"
#include "presentation/dialog_view.h"
#include "record/solution_record.h"
#include "reference/mirrored_board.h"
#include "reference/naive_search.h"

namespace vexa::reference {

// The press of the analysis button built from the naive forms only: the
// yardstick that differential tests and the benchmark hold the program's
// Engine against. Same interface and the same order of effects as Engine.
class NaiveEngine final : private SearchObserver {
   public:
    explicit NaiveEngine(DialogView& view, std::string recordPath = kDefaultRecordPath);

    void Press();
    bool EmptySolutionRecord();

    const PressResult& lastPress() const { return m_lastPress; }
    void ResetBoard() { m_board = MirroredBoard{}; }

    MirroredBoard& board() { return m_board; }
    const MirroredBoard& board() const { return m_board; }
    NaivePatternSearch& search() { return m_search; }
    const NaivePatternSearch& search() const { return m_search; }

   private:
    int MarkGivenCells();
    int FirstOutOfRangeCell() const;
    int ClimbDeductionLevels();
    void RunExhaustiveSearch();
    // The dialog's side of the search: its progress polls the view, and the
    // first solution lost is shown with its message at once.
    SearchCommand OnProgress(const SearchProgress& progress) override { return m_view.PollSearch(progress); }
    void OnSolutionsLost(std::int64_t lost, std::int64_t lostInSearch, const Board& board) override;

    DialogView& m_view;
    MirroredBoard m_board;
    SolutionRecord m_record;
    NaivePatternSearch m_search;
    PressResult m_lastPress;
};

}  // namespace vexa::reference
