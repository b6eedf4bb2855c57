#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "engine/dialog_view.h"
#include "engine/puzzle.h"

namespace vexa::cli {

// Receives every message the engine shows, in order. A text lives only for
// the call: a message with a number in it is built for the call.
class MessageListener {
   public:
    virtual ~MessageListener() = default;
    virtual void OnMessage(std::string_view text) = 0;
};

// The dialog's boxes without a window: 81 cell texts and two level texts in
// fixed storage. A message is "closed" at once after it reaches the listener.
class HeadlessDialog final : public DialogView {
   public:
    explicit HeadlessDialog(MessageListener* listener = nullptr) : m_listener(listener) {}
    void SetListener(MessageListener* listener) { m_listener = listener; }

    // Types a puzzle into the cell boxes as a user would: each non-zero value
    // as its "%d" text, an empty box for 0. The level boxes read "0".
    void TypeValues(const Puzzle& puzzle);

    void SetCellText(int cell, std::string_view text) override;
    void ShowCellValues(const CellValues& values) override;
    void SetLevelText(LevelBox box, std::string_view text) override;
    std::string_view GetCellText(int cell) override { return m_boxTexts[cell].view(); }
    void ReadCellNumbers(CellValues& numbers) override;
    void ShowMessage(std::string_view text) override;
    void RequestRepaint() override {}
    void FocusCell(int cell) override { m_focusedCell = cell; }
    // Stops a search that has found the solution limit, or once the stop
    // flag is set; both are off unless set.
    SearchCommand PollSearch(const SearchProgress& progress) override {
        const bool atLimit = m_solutionLimit > 0 && progress.solutions >= m_solutionLimit;
        const bool flagged = m_stopFlag != nullptr && m_stopFlag->load(std::memory_order_relaxed);
        return atLimit || flagged ? SearchCommand::Stop : SearchCommand::Continue;
    }

    // Each search stops once it has found this many solutions; 0: no limit.
    void SetSolutionLimit(std::int64_t limit) { m_solutionLimit = limit; }
    // A flag that, once set (by a signal handler, say), stops the search at
    // its next poll.
    void SetStopFlag(const std::atomic<bool>* flag) { m_stopFlag = flag; }

    std::string_view LevelText(LevelBox box) const { return m_levels[box == LevelBox::Solve ? 0 : 1].view(); }
    int focusedCell() const { return m_focusedCell; }

   private:
    // Long enough for any "%d" of a 32-bit value; longer texts are cut.
    struct BoxText {
        std::array<char, 15> chars{};
        std::uint8_t length = 0;
        std::string_view view() const { return {chars.data(), length}; }
        void assign(std::string_view text);
    };

    // Gives box k its text, and notes the number the analysis reads in it.
    void WriteBox(int cell, std::string_view text);
    // Gives box k the text "%d" of the value.
    void WriteValue(int cell, std::int32_t value);

    std::array<BoxText, 81> m_boxTexts{};
    // m_numbers[k] is ReadCellNumber of box k's text, kept with every write,
    // so that reading the grid is a copy: the analysis reads it every press.
    CellValues m_numbers{};
    // m_shown[k] not 0: box k shows "%d" of that value. 0: not known. Lets
    // ShowCellValues write only the boxes whose value changed; the analysis
    // shows the grid twice a press, with a digit or two new each time.
    CellValues m_shown{};
    std::array<BoxText, 2> m_levels{};
    MessageListener* m_listener;
    int m_focusedCell = -1;
    std::int64_t m_solutionLimit = 0;
    const std::atomic<bool>* m_stopFlag = nullptr;
};

}  // namespace vexa::cli
