#pragma once

#include <array>
#include <string>
#include <string_view>

#include "bench/timing.h"
#include "formats/puzzle.h"
#include "presentation/dialog_view.h"

namespace vexa::bench {

// Boxes without a window for timing a press as the dialog runs it: the
// texts are kept, and the level-3 search is timed from the message that
// announces it to the message of its end.
class TimedView final : public DialogView {
   public:
    void Type(const Puzzle& puzzle) {
        for (int k = 0; k < kCellCount; ++k)
            m_texts[k] = puzzle[k] == 0 ? std::string() : std::to_string(puzzle[k]);
        searchMicros = -1;
    }
    void SetCellText(int cell, std::string_view text) override { m_texts[cell].assign(text); }
    void SetLevelText(LevelBox, std::string_view) override {}
    std::string_view GetCellText(int cell) override { return m_texts[cell]; }
    void ShowMessage(const MessageNote& message) override {
        if (message.id == MessageId::FinalProgram) m_searchStart = Clock::now();
        if (message.id == MessageId::Done || message.id == MessageId::Impossible)
            searchMicros = MicrosecondsSince(m_searchStart);
    }
    void RequestRepaint() override {}
    void FocusCell(int) override {}

    double searchMicros = -1;  // the latest search's, or -1

   private:
    std::array<std::string, kCellCount> m_texts;
    Clock::time_point m_searchStart;
};

}  // namespace vexa::bench
