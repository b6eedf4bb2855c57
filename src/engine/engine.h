#pragma once

#include <string>

#include "board/board.h"
#include "board/candidate_grid.h"
#include "board/candidate_mask.h"
#include "board/placements.h"
#include "engine/press_state.h"
#include "record/solution_record.h"
#include "search/solution_search.h"

namespace vexa {

// The toolkit-free heart of the program: the board, the graded analysis and
// the exhaustive search. It takes cell values and gives back what happened
// as data (digits with their reasons, levels, message identifiers); what a
// screen makes of it is the front end's business. All storage is fixed and
// lives here; nothing is allocated per press.
class Engine {
   public:
    explicit Engine(std::string recordPath = kDefaultRecordPath);

    // One press of the analysis button: one step of solving. Takes the 81
    // cell values (row-major; any 32-bit number, as read from wherever they
    // come), marks candidates and climbs levels 0 to 2 until a singles sweep
    // writes a digit. Failing that, the press ends in SearchNext with the
    // search's two announcements: the front end shows them and then calls
    // Search, which ends the press.
    const PressResult& Press(const CellValues& values);
    // The search of level 3, after a press that ended in SearchNext: every
    // solution recorded, the board left holding the last one. The observer
    // hears of the progress and may stop it.
    const PressResult& Search(SearchObserver& observer);
    // The clearing command: every cell empty with all flags clear, no
    // reasons, no candidates. The levels are left alone.
    void ClearBoard();

    const PressResult& lastPress() const { return m_state.lastPress; }
    // The cells' values as the latest press left them: what it took, with
    // the digits its singles wrote. After a search the board holds the
    // solution found instead.
    const CellValues& values() const { return m_state.values; }

    // The digits the latest press wrote, in the order written.
    const PlacementLog& lastPressPlacements() const { return m_state.placements; }
    // Why cell k's found digit stands; not known for a cell the singles rule
    // has not written since the last clearing.
    const CellReason& ReasonFor(int cell) const { return m_state.reasons[static_cast<std::size_t>(cell)]; }

    // The flags the pair rules set in the latest press, with the pair behind
    // each.
    const PairEliminationLog& lastPressEliminations() const { return m_state.eliminations; }
    // Whether the latest press marked candidates (it deduced or searched);
    // false before the first press, after a refused or full-grid press and
    // after clearing.
    bool hasPressCandidates() const { return m_state.marked; }
    // The digits cell k can still take after the latest press: its
    // candidate flags as they stand, less every digit the press wrote in its
    // row, column or box. Empty for a cell holding a value, and whenever
    // hasPressCandidates() is false. Worked out on each call.
    DigitMask CandidatesAfterPress(int cell) const;
    // The same for every cell at once, in one pass over the press's digits.
    void CandidatesAfterPress(std::array<DigitMask, kCellCount>& candidates) const;
    // The digits the latest press's pair rules ruled out of cell k (empty
    // under the same conditions as CandidatesAfterPress).
    DigitMask PairEliminatedInPress(int cell) const;

    // A freshly built board (all cells empty, all flags clear, levels 0).
    void ResetBoard();

    // The board, brought up to date with the presses so far. A press leaves
    // its flags and digits to be written when the board is next asked for,
    // so a reference taken before a press is good until that press.
    Board& board() {
        SettleBoard();
        return m_state.board;
    }
    const Board& board() const {
        SettleBoard();
        return m_state.board;
    }
    // The two levels, which every press keeps up to date: read without
    // bringing the rest of the board up to date.
    std::int32_t solveLevel() const { return m_state.board.solveLevel; }
    std::int32_t problemLevel() const { return m_state.board.problemLevel; }
    // Everything the presses have read and written, as one value: a copy
    // taken now and restored later makes the next press do exactly what it
    // would have done now. The record and the search are not part of it.
    const PressState& state() const {
        SettleBoard();
        return m_state;
    }
    void RestoreState(const PressState& state) { m_state = state; }
    SolutionSearch& search() { return m_search; }
    const SolutionSearch& search() const { return m_search; }
    SolutionRecord& record() { return m_record; }
    const SolutionRecord& record() const { return m_record; }

   private:
    struct BoxNumbers {
        int filled = 0;                        // how many are not 0
        bool anyOutOfRange = false;            // whether one lies outside 0..9
        bool anyLeftRemovedOrChanged = false;  // whether a number the state held read empty or different
    };
    // Takes the press's values into the state and looks them over, against
    // the values the state held too.
    BoxNumbers TakeValues(const CellValues& values);
    // Whether a cell the board holds a value for read empty or different
    // (the board's values are those of the latest press, load or clearing).
    bool AnyHeldValueRemovedOrChanged() const;
    // The first cell (row-major) whose value lies outside 0..9, or -1.
    int FirstOutOfRangeCell() const;
    // Writes what the presses left pending into the board.
    void SettleBoard() const;
    // Levels 0..2 on the grid; returns the level whose singles sweep found a
    // digit (noted in the placement log, not yet written), or -1.
    int ClimbDeductionLevels();
    // The digits the latest press wrote, by the unit they went to: rows at
    // 0..8, columns at 9..17, boxes at 18..26.
    std::array<unsigned, 27> PressDigitsByUnit() const;

    // Mutable for the board alone, which a reader's first look brings up to
    // date (SettleBoard); nothing a reader sees changes.
    mutable PressState m_state;
    SolutionRecord m_record;
    SolutionSearch m_search;
};

}  // namespace vexa
