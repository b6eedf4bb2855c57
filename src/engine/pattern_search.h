#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "engine/board.h"
#include "engine/dialog_view.h"
#include "engine/grid_completion.h"
#include "engine/solution_record.h"

namespace vexa {

inline constexpr int kPatternCapacity = 2500;  // patterns kept per row; a working limit of the search

using Choice = std::array<std::int32_t, 9>;  // chosen[r]: index into patterns[r]

// A set of pattern indexes of one row, one bit per index.
inline constexpr int kPatternWords = (kPatternCapacity + 63) / 64;
using PatternSet = std::array<std::uint64_t, kPatternWords>;

// The share of the search done when the choice of rows 0..row is the one at
// hand: each row's index counts as a fraction of its pattern count, and the
// rows below refine the share of the row above. It grows as the search goes
// on, since each row takes its patterns in ascending index order.
inline double SearchFraction(int row, const Choice& chosen,
                             const std::array<std::int32_t, 9>& patternCounts) {
    double fraction = 0;
    for (int r = row; r >= 0; --r) fraction = (chosen[r] + fraction) / patternCounts[r];
    return fraction;
}

// Level 3: every filling of every row (a "row pattern": each digit once,
// given digits kept, open cells only from their candidates), combined row by
// row, top row first, under the column and box rules. Finds and records
// every solution in ascending row-major order; the boxes show the last one
// when the search ends.
class PatternSearch {
   public:
    PatternSearch(Board& board, DialogView& view, SolutionRecord& record)
        : m_board(board), m_view(view), m_record(record) {}

    // Appends every complete filling of `row` from column `position` on to
    // patterns[row], in ascending lexicographic order, advancing
    // patternCount. True when the enumeration ran to its end (also with no
    // pattern); false, after its message, on the 2501st filling or a
    // position past the row.
    bool GenerateRowPatterns(int row, int position);
    // True when rowWork[row] holds each digit 1..9.
    bool IsRowComplete(int row) const;

    // True when at least one solution was found; the grid then holds the
    // last one. False when there is none or a row's generation failed.
    // The view's PollSearch may stop the search early (see Outcome).
    //
    // The cell values hold each solution while it is recorded, but the boxes
    // are written only when the search ends, and before any message box, so
    // that a search runs at the engine's speed rather than the display's.
    // Of the solutions the record cannot take, the first is reported at
    // once (the boxes then show it) and the rest are counted; their number
    // is reported when the search ends. Solutions lost because the record's
    // path changed under the open file are found by the record's check at a
    // poll or at the end, and reported then, the boxes showing the solution
    // at hand.
    bool SearchAllSolutions();
    // Rows 0..k-1 of the choice: no column repeats a digit and, for k = 3, 6
    // or 9, no box of the band just completed does either. The search itself
    // carries these rules down its levels as sets of fitting patterns
    // instead of calling them.
    bool CheckColumns(int k, const Choice& chosen) const;
    bool CheckBandBoxes(int k, const Choice& chosen) const;
    // Writes the chosen rows into the cell values.
    void ApplySolution(const Choice& chosen);

    std::array<RowDigits, 9> rowWork{};
    std::array<std::array<RowDigits, kPatternCapacity>, 9> patterns{};
    std::int32_t patternCount = 0;

    // From how many words of fitting patterns left below a choice the search
    // asks whether the grid can still be completed. Any value gives the same
    // results, only the time differs: 0 asks at every choice, a value above
    // 8 * kPatternWords never asks. With fewer than 10 words the patterns
    // left are so few that walking them costs less than proving them dead,
    // and puzzles with many solutions, where the answer is mostly yes, stay
    // below it.
    static constexpr int kCompletionCheckWords = 10;
    void SetCompletionCheckWords(int words) { m_completionCheckWords = words; }

    // Steps of the search (patterns tried) between two polls of the view,
    // besides the poll at every solution.
    static constexpr int kPollSteps = 4096;
    void SetPollSteps(int steps) { m_pollSteps = steps; }

    // What the latest search did, for reports; not read by the search itself.
    struct Outcome {
        std::int64_t solutions = 0;
        std::int64_t unrecorded = 0;  // solutions the record could not take
        bool stopped = false;         // the view stopped the search before its end
        int overflowRow = -1;         // row whose generation overflowed, or -1
        std::array<std::int32_t, 9> rowPatternCount{};
    };
    const Outcome& lastOutcome() const { return m_outcome; }

   private:
    // The patterns of one row indexed by their digits, built once the row's
    // table is complete. Word w of each set, for the patterns 64w..64w+63:
    //   byWord[w][9 * c + d - 1]       the patterns with digit d in column c
    //   byWord[w][81 + 9 * b + d - 1]  the patterns with digit d in box
    //                                  b = c / 3 of the row's band
    // The patterns of a row that clash with a chosen pattern of another row
    // are the union of nine of these sets; keeping the sets of one word side
    // by side makes that union nine loads from one small block.
    static constexpr int kSetsPerWord = 81 + 27;
    struct RowIndex {
        int words = 0;  // words in use: the row's pattern count / 64, rounded up
        std::array<std::array<std::uint64_t, kSetsPerWord>, kPatternWords> byWord;
    };

    // Stores the filling in rowWork[row] as the next pattern of the row;
    // false, after the overflow message, when the table is full.
    bool StorePattern(int row);
    void IndexRow(int row, int count);
    void ChooseRow(int row, Choice& chosen, bool& found);
    bool NarrowLaterRows(int row, int index);
    // Words of the fitting sets of rows row+1..8 that may hold a pattern: a
    // measure of the work left below a choice of `row`.
    int LaterWords(int row) const;
    bool ColumnsCanBeCompleted(int row, const Choice& chosen) const;
    void RecordSolution();
    // Counts solutions the record lost; the first loss of a search is shown.
    void CountUnrecorded(std::int64_t lost);
    // Shows the last solution found, if any, and the number of solutions
    // the record could not take, if any.
    void FinishSearch(bool found);
    // Reports the progress to the view, the choice of rows 0..row being the
    // one at hand; true, with the outcome marked, when the view says stop.
    bool Poll(int row, const Choice& chosen);

    int m_pollSteps = kPollSteps;
    int m_stepsToPoll = kPollSteps;
    std::chrono::steady_clock::time_point m_started;

    // Words of fitting patterns left below a choice from which the column
    // check is made.
    static constexpr int kColumnCheckWords = 48;
    int m_completionCheckWords = kCompletionCheckWords;

    std::array<RowIndex, 9> m_rowIndex;
    // m_fitting[depth][r]: the patterns of row r (r >= depth) that fit the
    // rows 0..depth-1 chosen so far.
    std::array<std::array<PatternSet, 9>, 9> m_fitting;
    // m_fittingWords[depth][r]: the words [first, end) of m_fitting[depth][r]
    // outside which every word is 0. Patterns are in lexicographic order, so
    // those that fit a choice cluster and this span narrows quickly.
    struct WordSpan {
        int first = 0, end = 0;
    };
    std::array<std::array<WordSpan, 9>, 9> m_fittingWords;
    std::array<int, 9> m_narrowOrder{};  // rows in the order NarrowLaterRows takes them
    GridCompletion m_completion;
    std::array<const RowDigits*, 9> m_chosenRows{};  // m_chosenRows[r]: the chosen pattern of row r

    Board& m_board;
    DialogView& m_view;
    SolutionRecord& m_record;
    Outcome m_outcome;
};

}  // namespace vexa
