// Row pattern generation: every filling of a row that uses each digit once,
// keeps the given digits and takes only candidates in the open cells, in
// ascending lexicographic order, at most kPatternCapacity of them.
//
// The walk goes left to right with digits ascending, as a plain enumeration
// of every combination of candidates would, but it never descends into a
// partial row that already repeats a digit, nor into one whose missing
// digits cannot all be taken by the cells still to fill. Neither can be
// completed into a row holding all nine digits in nine cells, so a full test
// of every combination would reject everything below it: the patterns
// stored, their order, their count and the filling at which the table
// overflows are the same, only the rejected combinations are not visited.
#include <bit>

#include "engine/candidate_mask.h"
#include "engine/messages.h"
#include "engine/pattern_search.h"

namespace vexa {

bool PatternSearch::GenerateRowPatterns(int row, int position) {
    if (position > 8) {
        m_view.ShowMessage(msg::kArrayError);
        return false;
    }
    const Cell* cells = &m_board.cells[row * 9];
    RowDigits& work = rowWork[row];

    // What each cell offers: a given cell its own value, an open cell its
    // candidates. `allowed` keeps only the digits 1..9 of that offer (a given
    // value outside them can never be part of a complete row), `lastOffered`
    // the last digit of the offer, or nothing when the offer is empty.
    std::array<std::uint16_t, 9> allowed{};
    std::array<std::int32_t, 9> lastOffered{};
    std::array<bool, 9> offersAny{};
    for (int c = position; c < 9; ++c) {
        const Cell& cell = cells[c];
        if (cell.given) {
            allowed[c] = IsDigit(cell.value) ? DigitBit(cell.value) : 0;
            lastOffered[c] = cell.value;
            offersAny[c] = true;
        } else {
            for (int d = 1; d <= 9; ++d) {
                if (IsCandidate(cell, d)) allowed[c] |= DigitBit(d);
            }
            offersAny[c] = allowed[c] != 0;
            lastOffered[c] = offersAny[c] ? std::bit_width(allowed[c]) - 1 : 0;
        }
    }

    // Digits already standing left of `position` (set by the caller); a
    // repeat or a non-digit among them leaves no complete row to find.
    std::uint16_t used = 0;
    bool prefixUsable = true;
    for (int c = 0; c < position; ++c) {
        const std::int32_t v = work[c];
        if (!IsDigit(v) || (used & DigitBit(v)) != 0) prefixUsable = false;
        if (IsDigit(v)) used |= DigitBit(v);
    }

    // reachable[c]: every digit that cells c..8 can take. A partial row
    // whose missing digits are not all among them cannot be completed.
    std::array<std::uint16_t, 10> reachable{};
    for (int c = 8; c >= position; --c) reachable[c] = reachable[c + 1] | allowed[c];
    auto completable = [&](int c) { return (kAllDigitsMask & ~used & ~reachable[c]) == 0; };

    if (prefixUsable && completable(position)) {
        // Depth-first over the cells; left[c] holds the digits of cell c
        // still to try, lowest first.
        std::array<std::uint16_t, 9> left{};
        int c = position;
        left[c] = allowed[c] & static_cast<std::uint16_t>(~used & kAllDigitsMask);
        while (c >= position) {
            if (left[c] == 0) {
                if (--c >= position) used &= static_cast<std::uint16_t>(~DigitBit(work[c]));
                continue;
            }
            const int d = std::countr_zero(left[c]);
            left[c] &= static_cast<std::uint16_t>(left[c] - 1);
            work[c] = d;
            if (c == 8) {
                if (!StorePattern(row)) return false;
                continue;
            }
            used |= DigitBit(d);
            ++c;
            left[c] = completable(c) ? allowed[c] & static_cast<std::uint16_t>(~used & kAllDigitsMask) : 0;
        }
    }

    // Leave the work row as the full enumeration leaves it: each cell holds
    // the last digit it offered, up to the first cell that offers nothing.
    for (int c = position; c < 9 && offersAny[c]; ++c) work[c] = lastOffered[c];
    return true;
}

bool PatternSearch::StorePattern(int row) {
    if (patternCount == kPatternCapacity) {
        m_outcome.overflowRow = row;
        m_view.ShowMessage(msg::kPatternOverflow);
        return false;
    }
    patterns[row][patternCount++] = rowWork[row];
    return true;
}

bool PatternSearch::IsRowComplete(int row) const {
    std::array<bool, 10> seen{};
    for (const std::int32_t v : rowWork[row]) {
        if (v >= 0 && v <= 9) seen[v] = true;
    }
    for (int d = 1; d <= 9; ++d) {
        if (!seen[d]) return false;
    }
    return true;
}

}  // namespace vexa
