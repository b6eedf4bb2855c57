#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "engine/board.h"
#include "engine/dialog_view.h"
#include "engine/digit_bands.h"
#include "engine/solution_record.h"

namespace vexa {

// Fillings of one row (each digit once, given digits kept, open cells only
// from their candidates) from which the search refuses to start: a row with
// this many or more overflows.
inline constexpr int kRowFillingLimit = 2501;

// Level 3: every grid whose rows are fillings as above and whose columns and
// boxes repeat no digit, found and recorded in ascending row-major order;
// the boxes show the last one when the search ends. Before the search, each
// row's fillings are counted, top row first, and the first row with
// kRowFillingLimit of them ends the search with the overflow message.
class SolutionSearch {
   public:
    SolutionSearch(Board& board, DialogView& view, SolutionRecord& record)
        : m_board(board), m_view(view), m_record(record) {}

    // True when at least one solution was found; the grid then holds the
    // last one. False when there is none or a row overflowed.
    // The view's PollSearch may stop the search early (see Outcome).
    //
    // The cell values hold each solution while it is recorded, but the boxes
    // are written only when the search ends, and before any message box, so
    // that a search runs at the engine's speed rather than the display's.
    // Of the solutions the record cannot take, the first is reported at
    // once (the boxes then show it) and the rest are counted; their number
    // is reported when the search ends.
    bool SearchAllSolutions();

    // Digits tried between two polls of the view, besides the poll at every
    // solution.
    static constexpr int kPollSteps = 4096;
    void SetPollSteps(int steps) { m_pollSteps = steps; }

    // From how many open cells the search first walks ahead to count the
    // solutions below a state, up to two, taking the cells in the order that
    // settles that fastest (cells with two digits first) rather than in
    // row-major order. With none there is nothing to do below, with one it is
    // recorded at once: only with two or more does the order matter, and the
    // search goes on cell by cell. That walk meets far fewer dead ends than
    // the walk in row-major order. Any value gives the same results, only
    // the time differs: 0 walks ahead at every state, a value above 81 never.
    static constexpr int kTrialOpenCells = 50;
    void SetTrialOpenCells(int cells) { m_trialOpenCells = cells; }

    // What the latest search did, for reports; not read by the search itself.
    struct Outcome {
        std::int64_t solutions = 0;
        std::int64_t unrecorded = 0;  // solutions the record could not take
        bool stopped = false;         // the view stopped the search before its end
        int overflowRow = -1;         // the row whose fillings overflowed, or -1
    };
    const Outcome& lastOutcome() const { return m_outcome; }

   private:
    // The first row, top first, with kRowFillingLimit fillings or more, or -1.
    int FindOverflowRow() const;
    // Tries each digit of the lowest open cell of level `depth`, in
    // ascending order, and goes on below each that leaves a solution
    // possible.
    void Descend(int depth, bool& found);
    // How many solutions lie below the state of level `depth`: 0, 1 (then
    // m_witness holds it) or 2 for two or more, found by trying the cells in
    // whatever order settles the question fastest. Stops early when the view
    // stops the search.
    int SolutionsBelow(int depth);
    // One step of that walk; true once it has met two solutions or was
    // stopped.
    bool Walk(int depth);
    void RecordSolution();
    // Counts solutions the record lost; the first loss of a search is shown.
    void CountUnrecorded(std::int64_t lost);
    // Shows the last solution found, if any, and the number of solutions
    // the record could not take, if any.
    void FinishSearch(bool found);
    // Reports the progress to the view, the choices of levels 0..depth-1
    // being the ones at hand; true, with the outcome marked, when the view
    // says stop.
    bool Poll(int depth);

    int m_pollSteps = kPollSteps;
    int m_stepsToPoll = kPollSteps;
    std::chrono::steady_clock::time_point m_started;

    // The state at each level; every level settles at least one cell.
    std::array<DigitBands, kCellCount + 1> m_levels;
    std::array<std::uint8_t, kCellCount> m_options{};  // digits the cell of each level offers
    std::array<std::uint8_t, kCellCount> m_tried{};    // which of them is being tried
    std::array<DigitBands, kCellCount + 1> m_trial;    // the states of SolutionsBelow's own walk
    DigitBands m_witness;                              // the first solution that walk met
    int m_trialSolutions = 0;                          // the solutions it met, up to 2
    int m_trialFrom = 0;  // the level whose state SolutionsBelow is walking below
    int m_trialOpenCells = kTrialOpenCells;

    Board& m_board;
    DialogView& m_view;
    SolutionRecord& m_record;
    Outcome m_outcome;
};

}  // namespace vexa
