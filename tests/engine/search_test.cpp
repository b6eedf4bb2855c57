#include <gtest/gtest.h>

#include "search/solution_search.h"
#include "support/boards.h"
#include "support/recording_observer.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using testing::BoardWithGivens;

// The record block of an 81-character solved grid.
std::string Block(std::string_view grid) {
    std::string block;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            block += ' ';
            block += grid[9 * r + c];
            block += c < 8 ? ',' : '\n';
        }
    }
    return block + "\n";
}

std::string ValuesOf(const Board& board) {
    std::string grid;
    for (const Cell& cell : board.cells) grid += static_cast<char>('0' + cell.value);
    return grid;
}

struct SearchTest : ::testing::Test {
    testing::TempDir dir;
    Board board;
    testing::RecordingObserver observer;
    SolutionRecord record{dir / "kaito.txt"};
    std::unique_ptr<SolutionSearch> search = std::make_unique<SolutionSearch>(board, record);

    bool Search(std::string_view puzzle) {
        board = BoardWithGivens(puzzle);
        return search->SearchAllSolutions(observer);
    }
};

TEST_F(SearchTest, OneSolutionIsLeftInTheBoardAndRecorded) {
    std::string puzzle(testing::kSolvedGrid);
    puzzle[0] = puzzle[40] = puzzle[80] = '.';
    board.solveLevel = 3;
    ASSERT_TRUE(Search(puzzle));
    EXPECT_EQ(ValuesOf(board), testing::kSolvedGrid);
    EXPECT_EQ(testing::ReadFile(record.path()), Block(testing::kSolvedGrid));
    EXPECT_EQ(observer.recorded, 1);
    EXPECT_EQ(observer.lossReports, 0);
    EXPECT_EQ(search->lastOutcome().solutions, 1);
    EXPECT_EQ(search->lastOutcome().unrecorded, 0);
    EXPECT_EQ(search->lastOutcome().recorded, (RecordRun{0, 1}));
}

TEST_F(SearchTest, TwoSolutionsInAscendingOrderTheGridEndsOnTheGreater) {
    ASSERT_TRUE(Search(testing::TwoSolutionPuzzle()));
    std::string greater(testing::kSolvedGrid);
    std::swap(greater[3 * 9 + 5], greater[3 * 9 + 8]);
    std::swap(greater[4 * 9 + 5], greater[4 * 9 + 8]);
    EXPECT_EQ(testing::ReadFile(record.path()), Block(testing::kSolvedGrid) + Block(greater));
    EXPECT_EQ(ValuesOf(board), greater);
    // Only `value` is written: the search sets no flag.
    EXPECT_EQ(board.cells[3 * 9 + 5].given, 0);
    EXPECT_EQ(board.cells[3 * 9 + 5].found, 0);
}

TEST_F(SearchTest, ConflictingGivensHaveNoSolutionAndLeaveTheRecordAlone) {
    struct Case {
        const char* what;
        int from, to;  // copy the digit of cell `from` into the emptied cell `to`
    };
    const Case cases[] = {{"column", 0, 9}, {"box", 0, 10}};
    for (const Case& c : cases) {
        std::string puzzle(81, '.');
        puzzle[c.from] = '5';
        puzzle[c.to] = '5';
        testing::WriteFile(record.path(), "kept");
        // Narrow every open cell to what the solved grid holds, so the search
        // is small; the conflicting pair alone must stop it.
        board = BoardWithGivens(puzzle);
        for (int k = 0; k < 81; ++k) {
            if (!board.cells[k].given)
                testing::KeepCandidates(board.cells[k], {testing::kSolvedGrid[k] - '0'});
        }
        EXPECT_FALSE(search->SearchAllSolutions(observer)) << c.what;
        EXPECT_EQ(testing::ReadFile(record.path()), "kept") << c.what;
        for (int k = 0; k < 81; ++k) EXPECT_EQ(board.cells[k].value, puzzle[k] == '5' ? 5 : 0);
    }
}

TEST_F(SearchTest, ARowWithoutFillingsEndsTheSearchWithNothingToTell) {
    std::string puzzle(testing::kSolvedGrid);
    puzzle[0] = '.';
    board = BoardWithGivens(puzzle);
    board.cells[0].excluded.fill(1);
    const Board before = board;
    EXPECT_FALSE(search->SearchAllSolutions(observer));
    EXPECT_EQ(search->lastOutcome().solutions, 0);
    EXPECT_EQ(search->lastOutcome().overflowRow, -1);
    EXPECT_EQ(observer.recorded + observer.lossReports, 0);
    EXPECT_EQ(search->lastOutcome().recorded, RecordRun{});
    EXPECT_EQ(board.cells, before.cells);
}

// The rows are counted top first and the first that reaches the limit ends
// the search, rows without any filling above it notwithstanding; nothing is
// searched, written or recorded.
TEST_F(SearchTest, TheFirstRowThatOverflowsEndsTheSearch) {
    struct Case {
        const char* what;
        std::vector<int> openRows;  // rows emptied on the solved grid: 9! fillings each
        int emptyRow;               // a row left without fillings, or -1
        int overflowRow;
    };
    const Case cases[] = {
        {"two open rows", {3, 5}, -1, 3},
        {"the last row", {8}, -1, 8},
        {"below a row without fillings", {6}, 1, 6},
        {"above a row without fillings", {0}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string puzzle(testing::kSolvedGrid);
        for (const int r : c.openRows) {
            for (int col = 0; col < 9; ++col) puzzle[9 * r + col] = '.';
        }
        board = BoardWithGivens(puzzle);
        if (c.emptyRow >= 0) {
            board.cells[9 * c.emptyRow].given = 0;
            board.cells[9 * c.emptyRow].excluded.fill(1);
        }
        const Board before = board;
        observer = testing::RecordingObserver{};
        testing::WriteFile(record.path(), "");
        EXPECT_FALSE(search->SearchAllSolutions(observer));
        EXPECT_EQ(search->lastOutcome().overflowRow, c.overflowRow);
        EXPECT_EQ(search->lastOutcome().solutions, 0);
        EXPECT_EQ(board.cells, before.cells);
        EXPECT_TRUE(observer.polls.empty());
        EXPECT_EQ(observer.recorded + observer.lossReports, 0);
        EXPECT_EQ(testing::ReadFile(record.path()), "");
    }
}

TEST_F(SearchTest, EachSolutionTheRecordCannotTakeIsToldAsLost) {
    std::filesystem::create_directory(record.path());  // a folder where the file should be
    ASSERT_TRUE(Search(testing::TwoSolutionPuzzle()));
    EXPECT_EQ(observer.recorded, 0);
    EXPECT_EQ(observer.lossReports, 2);
    EXPECT_EQ(observer.lost, 2);
    EXPECT_EQ(search->lastOutcome().solutions, 2);
    EXPECT_EQ(search->lastOutcome().unrecorded, 2);
    EXPECT_EQ(search->lastOutcome().recorded, RecordRun{});
}

// Browsing the solutions reads them back from where the search put them:
// after whatever the record held before, in the order found.
TEST_F(SearchTest, TheSearchSaysWhereItsBlocksLieInTheRecord) {
    const std::size_t kBlock = 9 * 27 + 1;
    ASSERT_TRUE(record.Empty());
    ASSERT_TRUE(record.Append(BoardWithGivens(testing::kSolvedGrid)));  // a block before the search
    ASSERT_TRUE(Search(testing::TwoSolutionPuzzle()));
    EXPECT_EQ(search->lastOutcome().recorded, (RecordRun{static_cast<std::int64_t>(kBlock), 2}));
    const std::string text = testing::ReadFile(record.path());
    ASSERT_EQ(text.size(), 3 * kBlock);
    EXPECT_EQ(text.substr(kBlock, kBlock), Block(testing::kSolvedGrid));

    // A sink takes the blocks in place of the file: they lie in no file.
    struct Sink final : RecordSink {
        bool Take(std::string_view) override { return true; }
    } sink;
    record.SetSink(&sink);
    ASSERT_TRUE(Search(testing::TwoSolutionPuzzle()));
    EXPECT_EQ(search->lastOutcome().recorded, RecordRun{});
}

}  // namespace
}  // namespace vexa
