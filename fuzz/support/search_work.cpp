/*
 * Works out what the level-3 search must find on a board and what that costs, under a budget. Row
 * fillings are counted first, and the cells are walked only if no row overflows. For typed values,
 * presses are played out first, each handing its digits to the next, until one writes nothing and
 * its board goes to the search. A counter stops one past its budget, which marks the figures as
 * cut off.
 */
#include "support/search_work.h"

#include <algorithm>

#include "reference/board_candidates.h"
#include "reference/board_pairs.h"
#include "reference/board_singles.h"
#include "search/solution_search.h"
#include "support/row_work.h"

namespace vexa::fuzz {
namespace {

constexpr int kMostPresses = 82;

// A dialog that shows nothing, for presses played out in advance.
class QuietView final : public DialogView {
   public:
    void SetCellText(int, std::string_view) override {}
    void SetLevelText(LevelBox, std::string_view) override {}
    std::string_view GetCellText(int) override { return {}; }
    void ShowMessage(const MessageNote&) override {}
    void RequestRepaint() override {}
    void FocusCell(int) override {}
};

// Levels 0 to 2 of a press: whether a singles sweep wrote a digit.
bool ClimbsToASingle(MirroredBoard& board, DialogView& view) {
    // The first sweep that writes ends the climb, so the box pairs are tried only when column and
    // row pairs led to no single.
    if (ApplySingles(board, view)) return true;
    PairsInColumns(board);
    PairsInRows(board);
    if (ApplySingles(board, view)) return true;
    PairsInBoxes(board);
    return ApplySingles(board, view);
}

// Plain backtracking over the cells, row-major, digits in the order the
// cell offers them (ascending), so that the solutions come out in ascending
// row-major order.
struct CellWalk {
    std::array<RowCandidates, 9> rows;
    const WorkBudget& budget;
    SearchWork& work;
    std::vector<Grid>* solutions;
    Grid grid{};
    std::array<unsigned, 9> inRow{}, inColumn{}, inBox{};

    bool OverBudget() const { return work.cellSteps > budget.cellSteps || work.solutions > budget.solutions; }

    void From(int k) {
        if (k == kCellCount) {
            ++work.solutions;
            if (solutions != nullptr) solutions->push_back(grid);
            return;
        }
        const int r = k / 9, c = k % 9, b = BoxOf(r, c);
        const RowCandidates& row = rows[r];
        // Passing the budget ends this loop at every depth, so the whole walk unwinds.
        for (int i = 0; i < row.count[c] && !OverBudget(); ++i) {
            ++work.cellSteps;
            const std::int32_t d = row.digits[c][i];
            if (!IsDigit(d)) continue;
            const unsigned bit = 1u << d;
            if ((inRow[r] | inColumn[c] | inBox[b]) & bit) continue;
            grid[k] = d;
            inRow[r] |= bit, inColumn[c] |= bit, inBox[b] |= bit;
            From(k + 1);
            // The bit was in none of the three masks, so clearing it restores them exactly;
            // `grid[k]` can stay, as it is rewritten before another solution is copied.
            inRow[r] &= ~bit, inColumn[c] &= ~bit, inBox[b] &= ~bit;
        }
    }
};

}  // namespace

ModelSearch SearchByModel(const Board& board, bool keepSolutions, const WorkBudget& budget) {
    ModelSearch model;
    SearchWork& work = model.work;
    std::array<RowCandidates, 9> rows;
    for (int r = 0; r < 9; ++r) {
        rows[r] = CandidatesOf(board, r);
        // The rows share one budget: with 1000 steps allowed and 400 spent, this row may take 600.
        const RowFillings fillings =
            CountRowFillingsByWalk(rows[r], kRowFillingLimit, budget.rowSteps - work.rowSteps);
        work.rowSteps += fillings.steps;
        if (!fillings.complete || work.rowSteps > budget.rowSteps) return model;
        if (fillings.count >= kRowFillingLimit) {
            // An overflowing row is a finished answer: lower rows are not counted and the cells
            // are not walked, so `solutions` stays empty.
            model.overflowRow = r;
            model.complete = true;
            return model;
        }
    }
    CellWalk walk{rows, budget, work, keepSolutions ? &model.solutions : nullptr};
    walk.From(0);
    model.complete = WithinBudget(work, budget);
    return model;
}

SearchWork EstimateSearchWork(const Board& board, const WorkBudget& budget) {
    return SearchByModel(board, false, budget).work;
}

SearchWork EstimateRunWork(const std::array<std::int32_t, kCellCount>& values, const WorkBudget& budget) {
    static MirroredBoard board;
    static QuietView view;
    // The board is static and outlives the call, so each run must wipe what the last one left.
    board = MirroredBoard{};
    std::array<std::int32_t, kCellCount> typed = values;
    for (int press = 0; press < kMostPresses; ++press) {
        board.ClearCellValues();
        int filled = 0;
        for (int k = 0; k < kCellCount; ++k) {
            Cell& cell = board.cells[k];
            if (typed[k] < 0 || typed[k] > 9) return {};  // refused
            cell.value = typed[k];
            // Digits an earlier press wrote come back through `typed`, so they count as givens
            // from then on.
            cell.given = cell.value != 0;
            filled += cell.given;
        }
        if (filled == kCellCount) return {};
        board.RefreshBoxMirror();
        MarkCandidates(board);
        // The search gets the board as the pair steps left it, not as typed.
        if (!ClimbsToASingle(board, view)) return EstimateSearchWork(board, budget);
        // The next press reads back what this one showed.
        for (int k = 0; k < kCellCount; ++k) typed[k] = board.cells[k].value;
    }
    return {};
}

bool WithinBudget(const SearchWork& work, const WorkBudget& budget) {
    // A figure equal to its budget is still within it, matching the strict test that stops the
    // walk.
    return work.rowSteps <= budget.rowSteps && work.cellSteps <= budget.cellSteps &&
           work.solutions <= budget.solutions;
}

}  // namespace vexa::fuzz
