#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/board.h"
#include "engine/dialog_view.h"

namespace vexa::fuzz {

// A dialog that keeps no texts, only counts what the engine asks of it and
// checks that every box it names exists. While it watches a board, each
// grid display that ends on the problem level box is taken as a solution the
// search shows: it must be a valid grid keeping the given digits, and greater
// than the solution shown before it.
class CountingView final : public DialogView {
public:
    void SetCellText(int cell, std::string_view text) override;
    void SetLevelText(LevelBox box, std::string_view text) override;
    std::string_view GetCellText(int cell) override;
    void ShowMessage(std::string_view text) override;
    void RequestRepaint() override { ++repaints; }
    void FocusCell(int cell) override;

    void ResetCounts();
    void WatchSolutions(const Board* board);

    int cellTexts = 0;
    int levelTexts = 0;
    int messages = 0;
    int repaints = 0;
    std::string_view lastMessage;
    std::int64_t solutionsShown = 0;

private:
    void CheckShownSolution();

    const Board* m_watched = nullptr;
    Board m_givens;  // the watched board when watching began
    std::array<std::int32_t, kCellCount> m_lastSolution{};
};

}  // namespace vexa::fuzz
