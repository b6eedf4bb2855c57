// Combination of row patterns: depth first, top row first, indexes
// ascending, with the column rule at every row and the box rule at the end
// of every band.
#include "search/pattern_search.h"
#include "ui/grid_transfer.h"
#include "ui/messages.h"

namespace vexa {
namespace {

// A group passes while no digit 1..9 appears in it twice; other values are
// not counted.
class Tally {
public:
    bool Add(std::int32_t v) {
        if (!IsDigit(v)) return true;
        return ++m_count[v] <= 1;
    }

private:
    std::array<int, 10> m_count{};
};

}  // namespace

bool PatternSearch::SearchAllSolutions() {
    m_outcome = Outcome{};
    for (int r = 0; r < 9; ++r) {
        if (!GenerateRowPatterns(r, 0)) return false;
        m_outcome.rowPatternCount[r] = m_patternCount;
        m_patternCount = 0;
    }
    Choice chosen{};
    bool found = false;
    ChooseRow(0, chosen, found);
    return found;
}

void PatternSearch::ChooseRow(int row, Choice& chosen, bool& found) {
    for (std::int32_t index = 0; index < m_outcome.rowPatternCount[row]; ++index) {
        chosen[row] = index;
        if (row > 0 && !CheckColumns(row + 1, chosen)) continue;
        if (row < 8) {
            ChooseRow(row + 1, chosen, found);
            continue;
        }
        ApplySolution(chosen);
        found = true;
        RecordSolution();
    }
}

bool PatternSearch::CheckColumns(int k, const Choice& chosen) const {
    for (int c = 0; c < 9; ++c) {
        Tally tally;
        for (int r = 0; r < k; ++r) {
            if (!tally.Add(m_patterns[r][chosen[r]][c])) return false;
        }
    }
    if (k == 3 || k == 6 || k == 9) return CheckBandBoxes(k, chosen);
    return true;
}

bool PatternSearch::CheckBandBoxes(int k, const Choice& chosen) const {
    for (int b = 0; b < 3; ++b) {
        Tally tally;
        for (int r = k - 3; r < k; ++r) {
            for (int c = 3 * b; c < 3 * b + 3; ++c) {
                if (!tally.Add(m_patterns[r][chosen[r]][c])) return false;
            }
        }
    }
    return true;
}

void PatternSearch::ApplySolution(const Choice& chosen) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) m_board.m_cells[r * 9 + c].value = m_patterns[r][chosen[r]][c];
    }
    ShowGrid(m_board, m_view);
}

void PatternSearch::RecordSolution() {
    ++m_outcome.solutions;
    if (!m_record.Append(m_board)) m_view.ShowMessage(msg::kRecordOpenFailed);
}

}  // namespace vexa
