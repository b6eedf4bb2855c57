// Row pattern generation: every combination of candidate digits across the
// row, left to right, digits ascending; only the full row is tested.
#include "search/pattern_search.h"
#include "ui/messages.h"

namespace vexa {

bool PatternSearch::GenerateRowPatterns(int row, int position) {
    if (position > 8) {
        m_view.ShowMessage(msg::kArrayError);
        return false;
    }
    const Cell& cell = m_board.m_cells[row * 9 + position];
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
        m_rowWork[row][position] = candidates[i];
        if (position < 8) {
            if (!GenerateRowPatterns(row, position + 1)) return false;
        } else if (IsRowComplete(row)) {
            if (m_patternCount == kPatternCapacity) {
                m_outcome.overflowRow = row;
                m_view.ShowMessage(msg::kPatternOverflow);
                return false;
            }
            m_patterns[row][m_patternCount++] = m_rowWork[row];
        }
    }
    return true;
}

bool PatternSearch::IsRowComplete(int row) const {
    std::array<bool, 10> seen{};
    for (const std::int32_t v : m_rowWork[row]) {
        if (v >= 0 && v <= 9) seen[v] = true;
    }
    for (int d = 1; d <= 9; ++d) {
        if (!seen[d]) return false;
    }
    return true;
}

}  // namespace vexa
