#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "cli/puzzle_driver.h"

namespace vexa::fuzz {

// Presses after which a run must have stopped: every press that gets past the
// full-grid check either writes a digit into an empty cell (so at most 81 of
// them) or ends the run.
inline constexpr int kMostPressesOfARun = 82;

// Watches the presses of one run, whatever the boxes hold, and checks what
// every press must guarantee: the boxes are read as the press reads them,
// the run ends the way the messages say, given cells keep their digits,
// digits written are candidates, flags are only ever set, levels follow the
// ladder, and the boxes show the board afterwards.
class CheckedPresses final : public cli::PressObserver {
   public:
    CheckedPresses(const Engine& engine, cli::HeadlessDialog& dialog) : m_engine(engine), m_dialog(dialog) {}

    void BeginPress(int puzzleNumber, int press) override;
    void OnMessage(std::string_view text) override;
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
    bool MessagesAre(std::initializer_list<std::string_view> expected) const;

    const Engine& m_engine;
    cli::HeadlessDialog& m_dialog;
    int m_presses = 0;
    Board m_before;                                 // the board when the press began
    std::array<std::int32_t, kCellCount> m_read{};  // what the press reads from each box
    int m_filled = 0;                               // boxes that read as non-zero
    static constexpr int kKeptMessages = 32;
    std::array<std::string_view, kKeptMessages> m_messages{};
    int m_messageCount = 0;
};

}  // namespace vexa::fuzz
