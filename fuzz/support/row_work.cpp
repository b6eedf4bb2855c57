#include "support/row_work.h"

#include <algorithm>

namespace vexa::fuzz {
namespace {

struct Walk {
    const RowCandidates& row;
    std::int64_t stepLimit;
    RowDigits* out;
    std::int64_t steps = 0;
    RowDigits current{};
    std::array<int, 9> choice{};  // index of the current digit among the cell's candidates
    RowFillings fillings{};
    std::int64_t nodesUpToLast = 0;

    bool Done() const { return fillings.count > kPatternCapacity || steps > stepLimit; }

    void From(int col, unsigned used) {
        ++steps;
        if (col == 9) {
            if (out != nullptr && fillings.count < kPatternCapacity) out[fillings.count] = current;
            ++fillings.count;
            nodesUpToLast = NodesUpToHere();
            return;
        }
        for (int i = 0; i < row.count[col] && !Done(); ++i) {
            const std::int32_t d = row.digits[col][i];
            if (!IsDigit(d) || (used & (1u << d)) != 0) continue;
            current[col] = d;
            choice[col] = i;
            From(col + 1, used | (1u << d));
        }
    }
    // Calls of the generator so far had it got here: for every length k,
    // the prefixes up to the current one, counted as numbers whose digits
    // are the candidate indexes, column 0 first.
    std::int64_t NodesUpToHere() const {
        std::int64_t nodes = 0, rank = 0;
        for (int c = 0; c < 9; ++c) {
            rank = rank * row.count[c] + choice[c];
            nodes += rank + 1;
        }
        return nodes;
    }
};

}  // namespace

RowCandidates CandidatesOf(const Board& board, int row) {
    RowCandidates candidates;
    for (int c = 0; c < 9; ++c) {
        const Cell& cell = board.cells[9 * row + c];
        int& n = candidates.count[c];
        if (cell.given) {
            candidates.digits[c][n++] = cell.value;
            continue;
        }
        for (int d = 1; d <= 9; ++d) {
            if (IsCandidate(cell, d)) candidates.digits[c][n++] = d;
        }
    }
    return candidates;
}

RowFillings FindRowFillings(const RowCandidates& row, std::int64_t visitLimit, RowDigits* out) {
    // Every step of the walk is a prefix that the generation visits as well.
    Walk walk{row, visitLimit, out};
    walk.From(0, 0);
    if (walk.steps > visitLimit) {
        walk.fillings.visits = walk.steps;
    } else if (walk.fillings.count > kPatternCapacity) {
        walk.fillings.visits = walk.nodesUpToLast;
    } else {
        std::int64_t prefixes = 1;
        for (const int n : row.count) {
            prefixes *= n;
            walk.fillings.visits += prefixes;
        }
    }
    return walk.fillings;
}

bool IsFillingOf(const RowCandidates& row, const RowDigits& digits) {
    unsigned used = 0;
    for (int c = 0; c < 9; ++c) {
        const std::int32_t d = digits[c];
        const auto* end = row.digits[c].begin() + row.count[c];
        const bool offered = std::find(row.digits[c].begin(), end, d) != end;
        if (!IsDigit(d) || (used & (1u << d)) != 0 || !offered) return false;
        used |= 1u << d;
    }
    return true;
}

}  // namespace vexa::fuzz
