#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cli/puzzle_driver.h"
#include "presentation/dialog_view.h"

namespace vexa::fuzz {

// The dialog's boxes without a window: any text in any box, as a user could
// type it; the messages go to a press observer, as vexa-cli hears them.
class TextBoxes final : public DialogView {
   public:
    void SetCellText(int cell, std::string_view text) override;
    void SetLevelText(LevelBox box, std::string_view text) override {
        m_levels[box == LevelBox::Solve ? 0 : 1].assign(text);
    }
    std::string_view GetCellText(int cell) override { return m_cells[static_cast<std::size_t>(cell)]; }
    void ShowMessage(const MessageNote& message) override {
        if (listener != nullptr) listener->OnMessage(message);
    }
    void RequestRepaint() override {}
    void FocusCell(int cell) override;

    // Every box empty, both levels "0", no focus: a freshly opened dialog.
    void Clear();
    std::string_view CellText(int cell) const { return m_cells[static_cast<std::size_t>(cell)]; }
    std::string_view LevelText(LevelBox box) const { return m_levels[box == LevelBox::Solve ? 0 : 1]; }
    int focusedCell() const { return m_focusedCell; }

    cli::PressObserver* listener = nullptr;

   private:
    std::array<std::string, kCellCount> m_cells;
    std::array<std::string, 2> m_levels{"0", "0"};
    int m_focusedCell = -1;
};

}  // namespace vexa::fuzz
