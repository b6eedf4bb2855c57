/*
 * Counts the ways to fill one row from the digits its cells offer, without a repeat. The walk goes
 * column by column, depth first, carrying the digits used so far as bits. Reaching the cap or
 * passing the step limit ends it early.
 */
#include "support/row_work.h"

namespace vexa::fuzz {
namespace {

struct Walk {
    const RowCandidates& row;
    int cap;
    std::int64_t stepLimit;
    RowFillings fillings{};

    bool Done() const { return fillings.count >= cap || fillings.steps > stepLimit; }

    void From(int col, unsigned used) {
        if (col == 9) {
            ++fillings.count;
            return;
        }
        for (int i = 0; i < row.count[col] && !Done(); ++i) {
            ++fillings.steps;
            const std::int32_t d = row.digits[col][i];
            // `IsDigit` comes first: a given cell may hold any number, and shifting by a negative
            // one is undefined.
            if (!IsDigit(d) || (used & (1u << d)) != 0) continue;
            From(col + 1, used | (1u << d));
        }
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

RowFillings CountRowFillingsByWalk(const RowCandidates& row, int cap, std::int64_t stepLimit) {
    Walk walk{row, cap, stepLimit};
    walk.From(0, 0);
    // `Done()` lets the walk go one step past the limit, so exactly `stepLimit` steps still count
    // as complete.
    walk.fillings.complete = walk.fillings.steps <= stepLimit;
    return walk.fillings;
}

}  // namespace vexa::fuzz
