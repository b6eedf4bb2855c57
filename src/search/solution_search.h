#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "board/board.h"
#include "record/solution_record.h"
#include "search/digit_bands.h"

namespace vexa {

// How far the search of level 3 has come.
struct SearchProgress {
    std::int64_t solutions = 0;           // found so far by this search
    std::int64_t recordBytes = -1;        // the solution record's length; -1 while not known
    std::chrono::nanoseconds elapsed{0};  // since the search started
    double fraction = 0;                  // share of the search done, 0 to 1
};

enum class SearchCommand { Continue, Stop };

// Hears about a search as it runs. Every call runs inside the search and
// must be cheap; the defaults do nothing and never stop it.
class SearchObserver {
   public:
    virtual ~SearchObserver() = default;
    // Every few thousand steps and after every solution, once it is
    // recorded. Stop ends the search at once; the solutions recorded so far
    // stay.
    virtual SearchCommand OnProgress(const SearchProgress& /*progress*/) { return SearchCommand::Continue; }
    // Each solution, once the record has taken it; the board holds it.
    virtual void OnSolutionRecorded(const Board& /*solution*/) {}
    // `lost` solutions the record could not take (now, or found by a check
    // of its path), `lostInSearch` of them in all so far; the board holds
    // the solution at hand.
    virtual void OnSolutionsLost(std::int64_t /*lost*/, std::int64_t /*lostInSearch*/,
                                 const Board& /*board*/) {}
};

// Fillings of one row (each digit once, given digits kept, open cells only
// from their candidates) from which the search refuses to start: a row with
// this many or more overflows.
inline constexpr int kRowFillingLimit = 2501;

// Level 3: every grid whose rows are fillings as above and whose columns and
// boxes repeat no digit, found and recorded in ascending row-major order;
// the board holds the last one when the search ends. Before the search, each
// row's fillings are counted, top row first, and the first row with
// kRowFillingLimit of them ends the search with the overflow message, unless
// the row limit has been turned off. The search stops by itself before the
// record would fill its disk.
class SolutionSearch {
   public:
    SolutionSearch(Board& board, SolutionRecord& record) : m_board(board), m_record(record) {}

    // True when at least one solution was found; the board's values then
    // hold the last one. False when there is none or a row overflowed.
    // The observer may stop the search early (see Outcome), and hears of
    // every solution recorded or lost as it happens.
    bool SearchAllSolutions(SearchObserver& observer);

    // Digits tried between two progress reports, besides the report at
    // every solution.
    static constexpr int kPollSteps = 4096;
    // Whether a row with kRowFillingLimit fillings or more ends the search
    // before it starts (on by default). That limit keeps a nearly empty
    // grid from starting a search that would not end; with it off, every
    // puzzle is searched, in the same order and with the same record.
    void SetRowLimit(bool on) { m_rowLimit = on; }
    bool rowLimit() const { return m_rowLimit; }
    void SetPollSteps(int steps) { m_pollSteps = steps; }

    // From how many open cells the search first walks ahead to count the
    // solutions below a state, up to two, splitting them in the way that
    // settles that fastest (by one digit's few ways through a band or stack,
    // DigitBands::FewestMatchings) rather than cell by cell in row-major
    // order. With none there is nothing to do below, with one it is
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
        // The observer stopped the search before its end, or the search
        // stopped by itself (diskNearlyFull) at the solution whose block
        // would have left too little room on the record's disk
        // (SolutionRecord::RoomForBlock), before counting it: the board then
        // holds the solution before it.
        bool stopped = false;
        bool diskNearlyFull = false;
        int overflowRow = -1;  // the row whose fillings overflowed, or -1
        // Where this search's solutions lie in the record file: the offset of
        // the first block and the number of whole blocks that follow it, in
        // the order found. Offset -1 when they are not in one file as one
        // run (a sink took them, or the path was replaced meanwhile).
        RecordRun recorded;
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
    // m_witness holds it) or 2 for two or more, found by splitting the
    // solutions in whatever way settles the question fastest. Stops early
    // when the view stops the search.
    int SolutionsBelow(int depth);
    // One step of that walk; true once it has met two solutions or was
    // stopped.
    bool Walk(int depth);
    // A solution met at level `depth`: written to the board, recorded and
    // reported, unless the record has no room for it.
    void TakeSolution(const DigitBands& solution, int depth, bool& found);
    // Whether the record has room for the solution about to be written;
    // when it has not, the search stops, with the outcome marked.
    bool RoomToRecord();
    void RecordSolution();
    // Counts solutions the record lost and tells the observer.
    void CountUnrecorded(std::int64_t lost);
    // Reports the progress to the observer, the choices of levels
    // 0..depth-1 being the ones at hand; true, with the outcome marked, when
    // the observer says stop.
    bool Poll(int depth);

    bool m_rowLimit = true;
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
    SearchObserver* m_observer = nullptr;  // the current search's
    SolutionRecord& m_record;
    Outcome m_outcome;
};

}  // namespace vexa
