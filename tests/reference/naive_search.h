#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "engine/board.h"
#include "engine/dialog_view.h"
#include "engine/pattern_search.h"
#include "engine/solution_record.h"

namespace vexa::reference {

// Level 3 in its naive form, kept as the yardstick of the fast search:
// every combination of candidate digits of a row is visited and only the
// full row is tested; at every level the column rule recounts every chosen
// row, and the box rule recounts the band once it is complete. Slow by
// design; tests and the benchmark compare the fast search against it. It
// talks to the view as the fast search does: the boxes are written at the
// end and before a message box, the first record failure is reported at
// once and the count of failures at the end, and the view is polled at
// every solution (and every few thousand of its own steps).
class NaivePatternSearch {
   public:
    NaivePatternSearch(Board& board, DialogView& view, SolutionRecord& record)
        : m_board(board), m_view(view), m_record(record) {}

    bool GenerateRowPatterns(int row, int position);
    bool IsRowComplete(int row) const;

    bool SearchAllSolutions();
    bool CheckColumns(int k, const Choice& chosen) const;
    bool CheckBandBoxes(int k, const Choice& chosen) const;
    void ApplySolution(const Choice& chosen);

    std::array<RowDigits, 9> rowWork{};
    std::array<std::array<RowDigits, kPatternCapacity>, 9> patterns{};
    std::int32_t patternCount = 0;

    using Outcome = PatternSearch::Outcome;
    const Outcome& lastOutcome() const { return m_outcome; }

   private:
    void ChooseRow(int row, Choice& chosen, bool& found);
    void RecordSolution();
    bool Poll(int row, const Choice& chosen);

    int m_stepsToPoll = PatternSearch::kPollSteps;
    std::chrono::steady_clock::time_point m_started;

    Board& m_board;
    DialogView& m_view;
    SolutionRecord& m_record;
    Outcome m_outcome;
};

}  // namespace vexa::reference
