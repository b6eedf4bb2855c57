#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "presentation/dialog_view.h"

namespace vexa::fuzz {

// A dialog that keeps no texts, only counts what the engine asks of it and
// checks that every box it names exists. While it watches a board, each
// poll that reports one more solution finds that solution in the board's
// values: it must be a valid grid keeping the given digits, greater than
// the solution before it and, when a list of the expected solutions is
// given, the next one of that list.
class CountingView final : public DialogView, public SearchObserver {
   public:
    void SetCellText(int cell, std::string_view text) override;
    void SetLevelText(LevelBox box, std::string_view text) override;
    std::string_view GetCellText(int cell) override;
    void ShowMessage(const MessageNote& message) override;
    void RequestRepaint() override { ++repaints; }
    void FocusCell(int cell) override;
    SearchCommand PollSearch(const SearchProgress& progress) override;
    // As the search's own observer: progress as a poll of the view, and
    // every solution lost counted.
    SearchCommand OnProgress(const SearchProgress& progress) override { return PollSearch(progress); }
    void OnSolutionsLost(std::int64_t lost, std::int64_t, const Board&) override { lostSolutions += lost; }

    void ResetCounts();
    void WatchSolutions(const Board* board,
                        const std::vector<std::array<std::int32_t, kCellCount>>* expected = nullptr);

    int cellTexts = 0;
    int levelTexts = 0;
    int messages = 0;
    int repaints = 0;
    MessageId lastMessage{};
    std::int64_t lostSolutions = 0;
    std::int64_t solutionsSeen = 0;

   private:
    void CheckSolution();

    const Board* m_watched = nullptr;
    Board m_givens;  // the watched board when watching began
    const std::vector<std::array<std::int32_t, kCellCount>>* m_expected = nullptr;
    std::array<std::int32_t, kCellCount> m_lastSolution{};
};

}  // namespace vexa::fuzz
