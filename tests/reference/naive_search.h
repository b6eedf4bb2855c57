#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "board/board.h"
#include "record/solution_record.h"
#include "search/solution_search.h"

namespace vexa::reference {

using RowDigits = std::array<std::int32_t, 9>;  // one row's digits, columns 0..8

// Fillings kept per row; the 2501st ends the search with the overflow
// message.
inline constexpr int kPatternCapacity = 2500;

using Choice = std::array<std::int32_t, 9>;  // chosen[r]: index into patterns[r]

// The share of the search done when the choice of rows 0..row is the one at
// hand: each row's index counts as a fraction of its pattern count, and the
// rows below refine the share of the row above.
inline double SearchFraction(int row, const Choice& chosen,
                             const std::array<std::int32_t, 9>& patternCounts) {
    double fraction = 0;
    for (int r = row; r >= 0; --r) fraction = (chosen[r] + fraction) / patternCounts[r];
    return fraction;
}

// Level 3 in its naive form, kept as the yardstick of the fast search:
// every filling of every row (a "row pattern": each digit once, given digits
// kept, open cells only from their candidates) is generated, top row first,
// and the patterns are combined row by row. Every combination of candidate
// digits of a row is visited and only the full row is tested; at every level
// the column rule recounts every chosen row, and the box rule recounts the
// band once it is complete. Slow by design; tests and the benchmark compare
// the fast search against it. It tells its observer what the fast search
// tells: each solution recorded, each one lost, and the progress at every
// solution (and every few thousand of its own steps).
class NaivePatternSearch {
   public:
    NaivePatternSearch(Board& board, SolutionRecord& record) : m_board(board), m_record(record) {}

    bool GenerateRowPatterns(int row, int position);
    bool IsRowComplete(int row) const;

    bool SearchAllSolutions(SearchObserver& observer);
    bool CheckColumns(int k, const Choice& chosen) const;
    bool CheckBandBoxes(int k, const Choice& chosen) const;
    void ApplySolution(const Choice& chosen);

    std::array<RowDigits, 9> rowWork{};
    std::array<std::array<RowDigits, kPatternCapacity>, 9> patterns{};
    std::int32_t patternCount = 0;

    // Patterns tried between two progress reports, besides the poll at
    // every solution.
    static constexpr int kPollSteps = 4096;

    // The fields of the fast search's outcome, and the pattern count of
    // every row generated.
    struct Outcome {
        std::int64_t solutions = 0;
        std::int64_t unrecorded = 0;  // solutions the record could not take
        bool stopped = false;         // the observer stopped the search before its end
        int overflowRow = -1;         // row whose generation overflowed, or -1
        std::array<std::int32_t, 9> rowPatternCount{};
    };
    const Outcome& lastOutcome() const { return m_outcome; }

   private:
    void ChooseRow(int row, Choice& chosen, bool& found);
    void RecordSolution();
    bool Poll(int row, const Choice& chosen);

    int m_stepsToPoll = kPollSteps;
    std::chrono::steady_clock::time_point m_started;

    Board& m_board;
    SearchObserver* m_observer = nullptr;
    SolutionRecord& m_record;
    Outcome m_outcome;
};

}  // namespace vexa::reference
