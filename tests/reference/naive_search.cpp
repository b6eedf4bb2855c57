// The naive form of row pattern generation and of the combination search.
#include "reference/naive_search.h"

#include <stdexcept>
#include <string>

#include "reference/naive_rules.h"

namespace vexa::reference {
namespace {

// A group passes while no digit 1..9 appears in it twice; other values are
// not counted.
class Tally {
   public:
    // A refused digit stays counted, so both callers drop the tally at the first false.
    bool Add(std::int32_t v) {
        if (!IsDigit(v)) return true;
        return ++m_count[v] <= 1;
    }

   private:
    std::array<int, 10> m_count{};
};

}  // namespace

// Works in two phases: every row's patterns are generated first, then rows are combined depth
// first. A pattern overflow returns false before any combination is tried, so the board's values
// are still untouched.
bool NaivePatternSearch::SearchAllSolutions(SearchObserver& observer) {
    m_observer = &observer;
    m_outcome = Outcome{};
    patternCount = 0;
    m_started = std::chrono::steady_clock::now();
    m_stepsToPoll = kPollSteps;
    for (int r = 0; r < 9; ++r) {
        if (!GenerateRowPatterns(r, 0)) return false;
        m_outcome.rowPatternCount[r] = patternCount;
        // GenerateRowPatterns stores at this shared counter, so each row must start again from 0.
        patternCount = 0;
    }
    Choice chosen{};
    bool found = false;
    ChooseRow(0, chosen, found);
    return found;
}

void NaivePatternSearch::ChooseRow(int row, Choice& chosen, bool& found) {
    // A row without patterns ends the descent here, which leaves `found` false.
    for (std::int32_t index = 0; index < m_outcome.rowPatternCount[row]; ++index) {
        chosen[row] = index;
        if (--m_stepsToPoll == 0 && Poll(row, chosen)) return;
        // Row 0 needs no check: IsRowComplete already ensured its digits differ. CheckColumns
        // takes a number of rows, hence row + 1.
        if (row > 0 && !CheckColumns(row + 1, chosen)) continue;
        if (row < 8) {
            ChooseRow(row + 1, chosen, found);
            // The stop flag carries a stop up through the recursion; without this test the outer
            // rows would go on to their next pattern.
            if (m_outcome.stopped) return;
            continue;
        }
        // Overwriting values is harmless to the search, which now reads only the stored patterns.
        // The last solution found stays on the board.
        ApplySolution(chosen);
        found = true;
        RecordSolution();
        // Polls after every solution, whatever the countdown says. `found` is already set, so a
        // stop here still reports success.
        if (Poll(row, chosen)) return;
    }
}

bool NaivePatternSearch::Poll(int row, const Choice& chosen) {
    m_stepsToPoll = kPollSteps;
    SearchProgress progress;
    progress.solutions = m_outcome.solutions;
    progress.recordBytes = m_record.size();
    progress.elapsed = std::chrono::steady_clock::now() - m_started;
    progress.fraction = SearchFraction(row, chosen, m_outcome.rowPatternCount);
    m_outcome.stopped = m_observer->OnProgress(progress) == SearchCommand::Stop;
    return m_outcome.stopped;
}

// Tests the first k rows. Boxes are tested only when k completes a band: k = 6 checks rows 3 to 5.
bool NaivePatternSearch::CheckColumns(int k, const Choice& chosen) const {
    for (int c = 0; c < 9; ++c) {
        Tally tally;
        for (int r = 0; r < k; ++r) {
            if (!tally.Add(patterns[r][chosen[r]][c])) return false;
        }
    }
    if (k == 3 || k == 6 || k == 9) return CheckBandBoxes(k, chosen);
    return true;
}

bool NaivePatternSearch::CheckBandBoxes(int k, const Choice& chosen) const {
    for (int b = 0; b < 3; ++b) {
        Tally tally;
        for (int r = k - 3; r < k; ++r) {
            for (int c = 3 * b; c < 3 * b + 3; ++c) {
                if (!tally.Add(patterns[r][chosen[r]][c])) return false;
            }
        }
    }
    return true;
}

void NaivePatternSearch::ApplySolution(const Choice& chosen) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) m_board.cells[r * 9 + c].value = patterns[r][chosen[r]][c];
    }
}

void NaivePatternSearch::RecordSolution() {
    ++m_outcome.solutions;
    if (m_record.Append(m_board)) {
        m_observer->OnSolutionRecorded(m_board);
        return;
    }
    ++m_outcome.unrecorded;
    // Passes one loss and the running total; the two are equal only at the first loss, which
    // NaiveEngine uses to show its message once.
    m_observer->OnSolutionsLost(1, m_outcome.unrecorded, m_board);
}

// Returns false only on overflow. An open cell without candidates yields no pattern but still
// returns true.
bool NaivePatternSearch::GenerateRowPatterns(int row, int position) {
    if (position > 8) {
        // The walk never passes the row's end; the program has no message
        // for it, so reaching it is a fault of this model.
        throw std::logic_error("row pattern walk passed the row's end");
    }
    const Cell& cell = m_board.cells[row * 9 + position];
    // A given cell offers its own value, whatever its flags say; an open
    // cell offers its candidates in ascending order.
    std::array<std::int32_t, 9> candidates;
    int candidateCount = 0;
    if (cell.given) {
        candidates[candidateCount++] = cell.value;
    } else {
        for (int d = 1; d <= 9; ++d) {
            if (IsCandidate(cell, d)) candidates[candidateCount++] = d;
        }
    }
    for (int i = 0; i < candidateCount; ++i) {
        rowWork[row][position] = candidates[i];
        if (position < 8) {
            if (!GenerateRowPatterns(row, position + 1)) return false;
        } else if (IsRowComplete(row)) {
            // Tested before storing, so exactly kPatternCapacity patterns fit and only the next
            // one overflows.
            if (patternCount == kPatternCapacity) {
                m_outcome.overflowRow = row;
                return false;
            }
            patterns[row][patternCount++] = rowWork[row];
        }
    }
    return true;
}

// Nine cells that show all nine digits cannot repeat one, so presence alone is enough.
bool NaivePatternSearch::IsRowComplete(int row) const {
    std::array<bool, 10> seen{};
    for (const std::int32_t v : rowWork[row]) {
        if (v >= 0 && v <= 9) seen[v] = true;
    }
    for (int d = 1; d <= 9; ++d) {
        if (!seen[d]) return false;
    }
    return true;
}

}  // namespace vexa::reference
