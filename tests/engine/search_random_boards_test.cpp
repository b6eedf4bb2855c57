// The search held against its naive form on random boards, which reach what
// puzzles typed by a user do not: givens whose flags exclude them, givens
// that repeat, rows without any filling above or below a row that
// overflows, stops at a solution and a record that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/search_fixture.h"
#include "search/row_fillings.h"
#include "support/boards.h"

namespace vexa {
namespace {

using testing::SearchPair;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A random solved grid: the solved grid's digits renamed and its rows
// shuffled inside their bands, so that most cells can be given.
std::string RandomSolvedGrid(std::mt19937& random) {
    std::array<int, 9> digit{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(digit.begin(), digit.end(), random);
    std::array<int, 9> rows{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int band = 0; band < 3; ++band)
        std::shuffle(rows.begin() + 3 * band, rows.begin() + 3 * band + 3, random);
    std::string grid(81, '.');
    for (int k = 0; k < kCellCount; ++k) {
        grid[k] = static_cast<char>('0' + digit[testing::kSolvedGrid[9 * rows[k / 9] + k % 9] - '1']);
    }
    return grid;
}

TEST(SearchOnRandomBoards, SameAsTheNaiveForm) {
    std::mt19937 random(88);
    auto percent = [&] { return std::uniform_int_distribution<int>(0, 99)(random); };
    int solved = 0, unsolved = 0, overflowed = 0, stopped = 0, unrecorded = 0;
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const bool unwritable = trial % 5 == 4;
        SearchPair pair(unwritable ? "random_unwritable" : "random_boards");
        for (const std::string& path : {pair.fastRecord.path(), pair.naiveRecord.path()}) {
            std::filesystem::remove_all(path);
            if (unwritable) std::filesystem::create_directory(path);
        }
        const std::string grid = RandomSolvedGrid(random);
        const int openPercent = std::uniform_int_distribution<int>(10, 40)(random);
        const int excludedPercent = std::uniform_int_distribution<int>(0, 40)(random);
        for (int k = 0; k < kCellCount; ++k) {
            Cell& cell = pair.board.cells[k];
            const int digit = grid[k] - '0';
            if (percent() >= openPercent) {
                cell.given = 1;
                cell.value = digit;
                if (percent() < 10) cell.excluded.fill(1);
            } else {
                cell.value = percent() < 20 ? digit : 0;  // an open cell's value is not read
                for (int d = 1; d <= 9; ++d) {
                    if (d != digit && percent() < excludedPercent) Exclude(cell, d);
                }
            }
        }
        // A third of the boards lose the grid itself: a given that repeats a
        // digit or lies outside the digits, or an open cell without the
        // grid's digit.
        if (trial % 3 == 0) {
            Cell& cell = pair.board.cells[std::uniform_int_distribution<int>(0, kCellCount - 1)(random)];
            const int digit = grid[9 * cell.row + cell.col] - '0';
            if (cell.given) {
                cell.value =
                    percent() < 20 ? std::uniform_int_distribution<int>(-1, 10)(random) : 1 + digit % 9;
            } else {
                Exclude(cell, digit);
            }
        }
        if (percent() < 15) {  // a row wide open: 9! fillings
            const int row = percent() % 9;
            for (int c = 0; c < 9; ++c) pair.board.cells[9 * row + c] = Cell{};
        }
        pair.SyncBoards();
        pair.fastObserver = pair.naiveObserver = testing::RecordingObserver{};
        pair.fastObserver.keepPolls = pair.naiveObserver.keepPolls = false;
        if (percent() < 40)
            pair.fastObserver.stopAtSolution = pair.naiveObserver.stopAtSolution = 1 + percent() % 4;

        const bool fastFound = pair.fast->SearchAllSolutions(pair.fastObserver);
        const bool naiveFound = pair.naive->SearchAllSolutions(pair.naiveObserver);
        ASSERT_EQ(fastFound, naiveFound);
        const SolutionSearch::Outcome& f = pair.fast->lastOutcome();
        const auto& n = pair.naive->lastOutcome();
        EXPECT_EQ(f.solutions, n.solutions);
        EXPECT_EQ(f.unrecorded, n.unrecorded);
        EXPECT_EQ(f.stopped, n.stopped);
        EXPECT_EQ(f.overflowRow, n.overflowRow);
        for (int r = 0; r < (n.overflowRow >= 0 ? n.overflowRow : 9); ++r) {
            EXPECT_EQ(CountRowFillings(pair.board, r, kRowFillingLimit), n.rowPatternCount[r]) << "row " << r;
        }
        testing::ExpectSameBoard(pair.board, pair.naiveBoard);
        // The same solutions recorded and lost, in the same order.
        EXPECT_EQ(pair.fastObserver.recorded, pair.naiveObserver.recorded);
        EXPECT_EQ(pair.fastObserver.lost, pair.naiveObserver.lost);
        EXPECT_EQ(pair.fastObserver.lossReports, pair.naiveObserver.lossReports);
        EXPECT_EQ(pair.fastObserver.fingerprint, pair.naiveObserver.fingerprint);
        EXPECT_EQ(pair.fastObserver.recorded + pair.fastObserver.lost, f.solutions);
        if (!unwritable) {
            EXPECT_EQ(ReadAll(pair.fastRecord.path()), ReadAll(pair.naiveRecord.path()));
        }
        ASSERT_FALSE(HasFailure());
        (f.overflowRow >= 0 ? overflowed : fastFound ? solved : unsolved) += 1;
        stopped += f.stopped;
        unrecorded += f.unrecorded > 0;
    }
    // Every kind of end must have come up for the comparison to mean much.
    EXPECT_GT(solved, 80);
    EXPECT_GT(unsolved, 40);
    EXPECT_GT(overflowed, 20);
    EXPECT_GT(stopped, 10);
    EXPECT_GT(unrecorded, 10);
}

}  // namespace
}  // namespace vexa
