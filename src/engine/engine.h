#pragma once

#include <string>

#include "engine/board.h"
#include "engine/candidate_grid.h"
#include "engine/candidate_mask.h"
#include "engine/dialog_view.h"
#include "engine/placements.h"
#include "engine/solution_record.h"
#include "engine/solution_search.h"

namespace vexa {

// How the latest press of the analysis button ended.
struct PressResult {
    enum class End {
        None,        // no press yet
        AllEntered,  // every cell was filled: nothing to do
        Refused,     // a cell held a number outside 0..9
        Deduced,     // a singles sweep of level 0, 1 or 2 wrote a digit
        Searched,    // the exhaustive search of level 3 ran
    };
    End end = End::None;
    int refusedCell = -1;  // with Refused: the first such cell, row-major
    bool solved = false;   // with Searched: at least one solution was found
    bool stopped = false;  // with Searched: the view stopped the search before its end
};

// The toolkit-free heart of the program: the board, the graded analysis and
// the exhaustive search, driven by the dialog's commands. It reaches the
// dialog only through DialogView. All storage is fixed and lives here;
// nothing is allocated per command.
class Engine {
   public:
    explicit Engine(DialogView& view, std::string recordPath = kDefaultRecordPath);

    // One press of the analysis button: one step of solving. Reads the boxes,
    // marks candidates and climbs levels 0 to 2 until a singles sweep writes a
    // digit; failing that, announces and runs the exhaustive search (level 3).
    void Press();
    // The clearing command: every cell empty with all flags clear, every cell
    // box emptied. Levels, level boxes and the mirror are left alone.
    void ClearBoard();

    // Empties the solution record, as the dialog does when it starts; shows
    // the record's message if it cannot be opened. Returns whether it could.
    bool EmptySolutionRecord();

    const PressResult& lastPress() const { return m_lastPress; }

    // The digits the latest press wrote, in the order written.
    const PlacementLog& lastPressPlacements() const { return m_pressPlacements; }
    // Why cell k's found digit stands; not known for a cell the singles rule
    // has not written since the last clearing.
    const CellReason& ReasonFor(int cell) const { return m_reasons[static_cast<std::size_t>(cell)]; }

    // The flags the pair rules set in the latest press, with the pair behind
    // each.
    const PairEliminationLog& lastPressEliminations() const { return m_pressEliminations; }
    // Whether the latest press marked candidates (it deduced or searched);
    // false before the first press, after a refused or full-grid press and
    // after clearing.
    bool hasPressCandidates() const { return m_pressMarked; }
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

    Board& board() { return m_board; }
    const Board& board() const { return m_board; }
    SolutionSearch& search() { return m_search; }
    const SolutionSearch& search() const { return m_search; }
    SolutionRecord& record() { return m_record; }
    const SolutionRecord& record() const { return m_record; }

   private:
    struct BoxNumbers {
        int filled = 0;              // how many are not 0
        bool anyOutOfRange = false;  // whether one lies outside 0..9
    };
    // Reads every box's number into m_values.
    BoxNumbers ReadBoxNumbers();
    // Whether a cell the board holds a value for read empty or different
    // (the board's values are those of the latest press, load or clearing).
    bool AnyHeldValueRemovedOrChanged() const;
    // The first cell (row-major) whose value lies outside 0..9, or -1.
    int FirstOutOfRangeCell() const;
    // Levels 0..2 on the grid; returns the level whose singles sweep found a
    // digit (noted in the placement log, not yet written), or -1.
    int ClimbDeductionLevels();
    void RunExhaustiveSearch();
    // The digits the latest press wrote, by the unit they went to: rows at
    // 0..8, columns at 9..17, boxes at 18..26.
    std::array<unsigned, 27> PressDigitsByUnit() const;

    DialogView& m_view;
    Board m_board;
    SolutionRecord m_record;
    SolutionSearch m_search;
    PressResult m_lastPress;
    // The boxes' numbers as the latest press read them, then with the digits
    // its singles wrote: the cells' values as the press leaves them.
    CellValues m_values{};
    CandidateGrid m_grid;  // the latest press's candidates, worked on by its rules
    PlacementLog m_pressPlacements;
    PairEliminationLog m_pressEliminations;
    bool m_pressMarked = false;
    std::array<CellReason, kCellCount> m_reasons{};
};

}  // namespace vexa
