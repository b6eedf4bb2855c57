// GridCompletion against plain backtracking: with the top rows chosen, the
// grid can be completed exactly when backtracking over the empty cells finds
// a solution that keeps every given digit and every cell's candidates.
#include "engine/grid_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/boards.h"
#include "support/puzzle_lines.h"
#include "support/reference_solver.h"

namespace vexa {
namespace {

using testing::ReferenceSolver;

RowDigits RowOf(std::string_view grid, int row) {
    RowDigits digits{};
    for (int c = 0; c < 9; ++c) digits[c] = grid[9 * row + c] - '0';
    return digits;
}

// The puzzle with rows 0..row filled in as chosen.
std::string WithRows(std::string puzzle, const std::vector<const RowDigits*>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 9; ++c) puzzle[9 * r + c] = static_cast<char>('0' + (*rows[r])[c]);
    }
    return puzzle;
}

// The candidates of each cell of a board as the reference solver takes them.
ReferenceSolver::AllowedDigits AllowedOf(const Board& board) {
    ReferenceSolver::AllowedDigits allowed{};
    for (int k = 0; k < kCellCount; ++k) {
        for (int d = 1; d <= 9; ++d) {
            if (IsCandidate(board.cells[k], d)) allowed[k] |= 1u << d;
        }
    }
    return allowed;
}

bool Completable(const std::string& puzzle, const Board& board, const std::vector<const RowDigits*>& rows) {
    return !ReferenceSolver(WithRows(puzzle, rows), AllowedOf(board)).AnySolution().empty();
}

bool CanComplete(GridCompletion& completion, const std::vector<const RowDigits*>& rows) {
    std::array<const RowDigits*, 9> chosen{};
    std::copy(rows.begin(), rows.end(), chosen.begin());
    return completion.CanComplete(static_cast<int>(rows.size()) - 1, chosen);
}

struct Case {
    const char* what;
    std::string puzzle;
    std::vector<std::string> rows;  // the chosen rows, from row 0 down
    bool completable;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class CompletionCases : public ::testing::TestWithParam<Case> {};

TEST_P(CompletionCases, AnswerAsExpected) {
    const Case& c = GetParam();
    const Board board = testing::BoardWithGivens(c.puzzle);
    std::vector<RowDigits> digits;
    for (const std::string& row : c.rows) digits.push_back(RowOf(row, 0));
    std::vector<const RowDigits*> rows;
    for (const RowDigits& row : digits) rows.push_back(&row);

    GridCompletion completion;
    completion.Start(board);
    EXPECT_EQ(CanComplete(completion, rows), c.completable);
    EXPECT_EQ(Completable(c.puzzle, board, rows), c.completable) << "the case itself is wrong";
}

std::string Row(std::string_view grid, int row) { return std::string(grid.substr(9 * row, 9)); }

const std::string kSolved(testing::kSolvedGrid);
const std::string kEmpty(81, '.');

INSTANTIATE_TEST_SUITE_P(
    Grids, CompletionCases,
    ::testing::Values(
        Case{"EmptyGridAfterAnyFirstRow", kEmpty, {"123456789"}, true},
        Case{"EmptyGridAfterTwoRowsThatShareABox", kEmpty, {"123456789", "231564897"}, false},
        Case{"SolvedGridRowByRow", kSolved, {Row(kSolved, 0), Row(kSolved, 1), Row(kSolved, 2)}, true},
        Case{"SolvedGridEveryRow",
             kSolved,
             {Row(kSolved, 0), Row(kSolved, 1), Row(kSolved, 2), Row(kSolved, 3), Row(kSolved, 4),
              Row(kSolved, 5), Row(kSolved, 6), Row(kSolved, 7), Row(kSolved, 8)},
             true},
        // Rows 3 and 4 of the two-solution puzzle read 859761423 / 426853791
        // or, with 1 and 3 exchanged, 859763421 / 426851793.
        Case{"EitherSolutionOfTwo",
             testing::TwoSolutionPuzzle(),
             {Row(kSolved, 0), Row(kSolved, 1), Row(kSolved, 2), "859763421"},
             true},
        Case{"RowThatFitsNeitherSolution",
             testing::TwoSolutionPuzzle(),
             {Row(kSolved, 0), Row(kSolved, 1), Row(kSolved, 2), "859761423", "426851793"},
             false},
        // Row 0 of the solved grid shifted by one: every column clashes
        // with the givens of rows 1..8.
        Case{"FirstRowAgainstTheGivensBelow", std::string(9, '.') + kSolved.substr(9), {"345678912"}, false},
        Case{"GivensRepeatInAColumn",
             std::string("5") + std::string(8, '.') + "5" + std::string(71, '.'),
             {"512346789"},
             false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(GridCompletion, GivenOutsideTheDigitsLeavesNothingToComplete) {
    Board board = testing::BoardWithGivens(kEmpty);
    board.cells[80].given = 1;
    board.cells[80].value = 12;
    GridCompletion completion;
    completion.Start(board);
    const RowDigits row{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(completion.CanComplete(0, {&row}));
}

TEST(GridCompletion, ExcludedDigitsAreRespected) {
    // The two-solution puzzle tells its solutions apart by cell 32 (row 3,
    // column 5): 1 in the first, 3 in the second. With 3 excluded there only
    // the first solution is left.
    Board board = testing::BoardWithGivens(testing::TwoSolutionPuzzle());
    testing::KeepCandidates(board.cells[32], {1, 2, 4, 5, 6, 7, 8, 9});
    const RowDigits first = RowOf(kSolved, 0);
    const RowDigits second = RowOf(kSolved, 1);
    const RowDigits third = RowOf(kSolved, 2);
    const RowDigits withOne = RowOf("859761423", 0);
    const RowDigits withThree = RowOf("859763421", 0);
    GridCompletion completion;
    completion.Start(board);
    EXPECT_TRUE(completion.CanComplete(3, {&first, &second, &third, &withOne}));
    EXPECT_FALSE(completion.CanComplete(3, {&first, &second, &third, &withThree}));
    // Excluding the digit of a given cell changes nothing: it keeps its value.
    board.cells[0].excluded.fill(1);
    completion.Start(board);
    EXPECT_TRUE(completion.CanComplete(3, {&first, &second, &third, &withOne}));
}

// Rows for one row of a board, as the search's patterns are: fillings that
// keep the given digits and use only candidates elsewhere. Found by random
// trial, after the row of a solution when there is one (and it fits), so
// that deep choices can be completed too.
std::vector<RowDigits> SomeRowsFor(const Board& board, int row, const std::string& solution,
                                   std::mt19937& random) {
    auto fits = [&](const RowDigits& digits) {
        for (int c = 0; c < 9; ++c) {
            const Cell& cell = board.cells[9 * row + c];
            if (cell.given ? cell.value != digits[c] : !IsCandidate(cell, digits[c])) return false;
        }
        return true;
    };
    std::vector<RowDigits> rows;
    if (!solution.empty() && fits(RowOf(solution, row))) rows.push_back(RowOf(solution, row));
    RowDigits digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int attempt = 0; attempt < 400 && rows.size() < 5; ++attempt) {
        std::shuffle(digits.begin(), digits.end(), random);
        if (fits(digits) && std::find(rows.begin(), rows.end(), digits) == rows.end()) rows.push_back(digits);
    }
    return rows;
}

// Random prefixes of rows on real puzzles, with each open cell's candidates
// narrowed by the givens of its peers and, on some boards, by a few random
// exclusions that may remove every solution. The rows of each board stay in
// place, as the search's tables do, so that the levels kept between calls
// are reused and their refusals remembered.
TEST(GridCompletion, SameAnswerAsBacktrackingOnRandomChoices) {
    std::vector<std::string> puzzles = testing::ReadPuzzleLines("tdoku_test_puzzles.txt");
    // The 17-clue sample is left to the search's differential tests: with a
    // single row chosen, backtracking needs seconds to refute some of them.
    for (const char* file : {"serg_benchmark_first1000_sample.txt", "magictour_top1465_sample.txt",
                             "forum_hardest_1106_sample.txt", "edge_cases.txt"}) {
        const auto more = testing::ReadPuzzleLines(file);
        puzzles.insert(puzzles.end(), more.begin(), more.end());
    }
    ASSERT_GT(puzzles.size(), 100u);
    std::mt19937 random(7);
    int completable = 0, notCompletable = 0;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        const std::string& puzzle = puzzles[n];
        SCOPED_TRACE("puzzle " + puzzle);
        Board board = testing::BoardWithGivens(puzzle);
        const std::string peersOnly = ReferenceSolver(puzzle).AnySolution();
        for (int k = 0; k < kCellCount; ++k) {
            Cell& cell = board.cells[k];
            if (cell.given) continue;
            for (int d = 1; d <= 9; ++d) {
                const bool seen = std::any_of(board.cells.begin(), board.cells.end(), [&](const Cell& other) {
                    const bool peer = other.row == cell.row || other.col == cell.col || other.box == cell.box;
                    return peer && other.given && other.value == d;
                });
                if (seen) Exclude(cell, d);
            }
            if (n % 3 == 0 && std::uniform_int_distribution<int>(0, 99)(random) < 4) {
                Exclude(cell, std::uniform_int_distribution<int>(1, 9)(random));
            }
        }
        // A solution of the board when it has one, else of the givens alone.
        std::string solution = ReferenceSolver(puzzle, AllowedOf(board)).AnySolution();
        if (solution.empty()) solution = peersOnly;

        std::array<std::vector<RowDigits>, 9> rowsOf;
        for (int r = 0; r < 9; ++r) rowsOf[r] = SomeRowsFor(board, r, solution, random);
        GridCompletion completion;
        completion.Start(board);
        for (int walk = 0; walk < 12; ++walk) {
            const int last = std::uniform_int_distribution<int>(0, 8)(random);
            std::vector<const RowDigits*> rows;
            for (int r = 0; r <= last && !rowsOf[r].empty(); ++r) {
                // Mostly the solution's row, so that walks reach deep rows.
                const bool first = std::uniform_int_distribution<int>(0, 99)(random) < 70;
                const std::size_t pick =
                    first ? 0 : std::uniform_int_distribution<std::size_t>(0, rowsOf[r].size() - 1)(random);
                rows.push_back(&rowsOf[r][pick]);
            }
            if (rows.empty()) continue;
            const bool expected = Completable(puzzle, board, rows);
            ASSERT_EQ(CanComplete(completion, rows), expected)
                << "rows 0.." << rows.size() - 1 << " of " << WithRows(puzzle, rows);
            (expected ? completable : notCompletable) += 1;
        }
    }
    // Both answers must have been exercised for the comparison to mean much.
    EXPECT_GT(completable, 100);
    EXPECT_GT(notCompletable, 100);
}

}  // namespace
}  // namespace vexa
