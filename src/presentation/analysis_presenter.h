#pragma once

#include <string>

#include "engine/engine.h"
#include "presentation/dialog_view.h"

namespace vexa {

// The analysis as the dialog shows it: reads the press's values from the
// cell boxes, presses, and shows on the view what the engine gave back (the
// grid and levels in the boxes, the messages, the focus on a refused box,
// the search's progress), in the order a user sees them.
class AnalysisPresenter final : private SearchObserver {
   public:
    explicit AnalysisPresenter(DialogView& view, std::string recordPath = kDefaultRecordPath)
        : m_view(view), m_engine(std::move(recordPath)) {}

    // 「解 析 開 始」: one step of solving, as seen in the boxes.
    void Press();
    // 「初期化」: the engine's clearing, and every cell box emptied. The
    // level boxes keep their texts.
    void ClearBoard();
    // Empties the solution record, as the dialog does when it starts; shows
    // the record's message if it cannot be opened. Returns whether it could.
    bool EmptySolutionRecord();

    Engine& engine() { return m_engine; }
    const Engine& engine() const { return m_engine; }

   private:
    void ShowMessages(const PressResult& press);
    SearchCommand OnProgress(const SearchProgress& progress) override { return m_view.PollSearch(progress); }
    void OnSolutionsLost(std::int64_t lost, std::int64_t lostInSearch, const Board& board) override;

    DialogView& m_view;
    Engine m_engine;
    CellValues m_values{};  // the boxes' numbers, as a press reads them
};

}  // namespace vexa
