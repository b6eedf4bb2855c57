#include "support/search_work.h"

#include <algorithm>

#include "engine/candidates.h"
#include "engine/pairs.h"
#include "engine/singles.h"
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
    void ShowMessage(std::string_view) override {}
    void RequestRepaint() override {}
    void FocusCell(int) override {}
};

// Levels 0 to 2 of a press: whether a singles sweep wrote a digit.
bool ClimbsToASingle(Board& board, DialogView& view) {
    if (ApplySingles(board, view)) return true;
    PairsInColumns(board);
    PairsInRows(board);
    if (ApplySingles(board, view)) return true;
    PairsInBoxes(board);
    return ApplySingles(board, view);
}

using Table = std::array<RowDigits, kPatternCapacity>;

// Counts what the combination search would do with these row fillings:
// rows top first, the column rule at every row after the first, the box
// rule when a band is complete.
struct TreeWalk {
    const std::array<Table, 9>& tables;
    const std::array<int, 9>& counts;
    const WorkBudget& budget;
    SearchWork& work;
    std::array<const RowDigits*, 9> chosen{};

    bool OverBudget() const { return work.checks > budget.checks || work.solutions > budget.solutions; }

    bool BandBoxesPass(int lastRow) const {
        for (int b = 0; b < 3; ++b) {
            unsigned seen = 0;
            for (int r = lastRow - 2; r <= lastRow; ++r) {
                for (int c = 3 * b; c < 3 * b + 3; ++c) {
                    const unsigned bit = 1u << (*chosen[r])[c];
                    if (seen & bit) return false;
                    seen |= bit;
                }
            }
        }
        return true;
    }

    void From(int row, const std::array<unsigned, 9>& columns) {
        for (int i = 0; i < counts[row] && !OverBudget(); ++i) {
            const RowDigits& filling = tables[row][i];
            chosen[row] = &filling;
            if (row > 0) ++work.checks;
            std::array<unsigned, 9> next = columns;
            bool clash = false;
            for (int c = 0; c < 9; ++c) {
                const unsigned bit = 1u << filling[c];
                clash = clash || (next[c] & bit) != 0;
                next[c] |= bit;
            }
            if (clash || (row % 3 == 2 && !BandBoxesPass(row))) continue;
            if (row == 8) {
                ++work.solutions;
            } else {
                From(row + 1, next);
            }
        }
    }
};

}  // namespace

SearchWork EstimateSearchWork(const Board& board, const WorkBudget& budget) {
    static std::array<Table, 9> tables;
    std::array<int, 9> counts{};
    SearchWork work;
    for (int r = 0; r < 9; ++r) {
        const RowFillings fillings =
            FindRowFillings(CandidatesOf(board, r), budget.rowVisits - work.rowVisits, tables[r].data());
        work.rowVisits += fillings.visits;
        if (fillings.count > kPatternCapacity || work.rowVisits > budget.rowVisits) return work;
        counts[r] = fillings.count;
    }
    TreeWalk{tables, counts, budget, work}.From(0, {});
    return work;
}

SearchWork EstimateRunWork(const std::array<std::int32_t, kCellCount>& values, const WorkBudget& budget) {
    static Board board;
    static QuietView view;
    board = Board{};
    std::array<std::int32_t, kCellCount> typed = values;
    for (int press = 0; press < kMostPresses; ++press) {
        board.ClearCellValues();
        int filled = 0;
        for (int k = 0; k < kCellCount; ++k) {
            Cell& cell = board.cells[k];
            if (typed[k] < 0 || typed[k] > 9) return {};  // refused
            cell.value = typed[k];
            cell.given = cell.value != 0;
            filled += cell.given;
        }
        if (filled == kCellCount) return {};
        board.RefreshBoxMirror();
        MarkCandidates(board);
        if (!ClimbsToASingle(board, view)) return EstimateSearchWork(board, budget);
        // The next press reads back what this one showed.
        for (int k = 0; k < kCellCount; ++k) typed[k] = board.cells[k].value;
    }
    return {};
}

bool WithinBudget(const SearchWork& work, const WorkBudget& budget) {
    return work.rowVisits <= budget.rowVisits && work.checks <= budget.checks &&
           work.solutions <= budget.solutions;
}

}  // namespace vexa::fuzz
