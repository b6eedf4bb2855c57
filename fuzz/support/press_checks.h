#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "cli/puzzle_driver.h"
#include "support/text_boxes.h"

namespace vexa::fuzz {

// Presses after which a run must have stopped: every press that gets past the
// full-grid check either writes a digit into an empty cell (so at most 81 of
// them) or ends the run.
inline constexpr int kMostPressesOfARun = 82;

// Watches the presses of one run, whatever the cells hold, and checks what
// every press must guarantee: the run ends the way the messages say, given
// cells keep their digits, digits written are candidates, flags are only
// ever set, levels follow the ladder. With boxes, the presses read the
// boxes' texts, a refused box gets the focus and the boxes show the board
// afterwards; without, each press takes the values `nextValues` holds when
// it begins (vexa-cli's driver).
class CheckedPresses final : public cli::PressObserver {
   public:
    CheckedPresses(const Engine& engine, TextBoxes& boxes) : m_engine(engine), m_boxes(&boxes) {}
    CheckedPresses(const Engine& engine, const CellValues& nextValues)
        : m_engine(engine), m_nextValues(&nextValues) {}

    void BeginPress(int puzzleNumber, int press) override;
    void OnMessage(const MessageNote& message) override;
    void EndPress(const Engine& engine) override;

    // Whether the latest press ended the run (full grid, refusal, search).
    bool RunEnded() const;
    int presses() const { return m_presses; }

   private:
    void CheckAllEntered() const;
    void CheckRefused() const;
    void CheckDeduced() const;
    void CheckSearched() const;
    void CheckFlagsOnlyGrew() const;
    void CheckBoxesShowTheBoard() const;
    bool MessagesAre(std::initializer_list<MessageId> expected) const;

    const Engine& m_engine;
    TextBoxes* m_boxes = nullptr;
    const CellValues* m_nextValues = nullptr;
    int m_presses = 0;
    Board m_before;                                 // the board when the press began
    std::array<std::int32_t, kCellCount> m_read{};  // what the press reads from each box
    int m_filled = 0;                               // boxes that read as non-zero
    static constexpr int kKeptMessages = 32;
    std::array<MessageId, kKeptMessages> m_messages{};
    int m_messageCount = 0;
};

}  // namespace vexa::fuzz
