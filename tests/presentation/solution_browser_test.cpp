// The count of the latest search's solutions and the browsing through them,
// read back one block at a time from the solution record.
#include "presentation/solution_browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record/solution_readback.h"
#include "support/boards.h"
#include "support/reference_solver.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using Kind = SolutionBrowser::Count::Kind;

// Reaches the search after four presses, which finds its one solution.
constexpr std::string_view kOneSolutionSearchPuzzle =
    ".................1....23......1........4.5..6.26....7..3.....8..9....23.4..6.....";

// Any character other than 1 to 9, such as '.' or '0', becomes an empty cell. The text must hold
// at least 81 characters, since the index is not checked against its length.
CellValues ValuesOf(std::string_view puzzle) {
    CellValues values{};
    for (int k = 0; k < kCellCount; ++k) {
        const char ch = puzzle[static_cast<std::size_t>(k)];
        values[static_cast<std::size_t>(k)] = ch >= '1' && ch <= '9' ? ch - '0' : 0;
    }
    return values;
}

// An empty cell becomes '0', so the result has one character per cell and compares directly with
// the reference solver's solution strings.
std::string GridOf(const Board& board) {
    std::string grid;
    for (const Cell& cell : board.cells) grid += static_cast<char>('0' + cell.value);
    return grid;
}

// Stops the search once it has found `stopAt` solutions (0: never).
struct StoppingObserver final : SearchObserver {
    std::int64_t stopAt = 0;
    SearchCommand OnProgress(const SearchProgress& progress) override {
        // Testing with >= still stops the search if the reported count passes stopAt between two
        // calls.
        return stopAt > 0 && progress.solutions >= stopAt ? SearchCommand::Stop : SearchCommand::Continue;
    }
};

// The order of the members matters: the directory must exist before recordPath is built from it,
// and the path before the engine takes it. Destruction runs the other way, so the engine is gone
// before the directory.
struct BrowserTest : ::testing::Test {
    testing::TempDir dir;
    std::string recordPath = dir / "kaito.txt";
    Engine engine{recordPath};
    SolutionBrowser browser;

    // Presses until the search has run (or the press ends otherwise), then
    // hands the search to the browser.
    void Solve(std::string_view puzzle, std::int64_t stopAt = 0) {
        // Several tests call Solve repeatedly on one engine, so the record and board of the
        // previous case must be out of the way first. A failed ASSERT here leaves only Solve; the
        // calling test goes on.
        ASSERT_TRUE(engine.record().Empty());
        engine.ResetBoard();
        CellValues values = ValuesOf(puzzle);
        // With one cell filled per deducing press, 81 presses fill the grid at most, and one more
        // is left for the press that ends otherwise. The bound also keeps a faulty engine from
        // looping for ever.
        for (int press = 0; press < 82; ++press) {
            const PressResult& result = engine.Press(values);
            // This press only announces the search; it has to be run by a separate call, which is
            // where the observer comes in.
            if (result.end == PressResult::End::SearchNext) {
                StoppingObserver observer;
                observer.stopAt = stopAt;
                engine.Search(observer);
                break;
            }
            if (result.end != PressResult::End::Deduced) break;
            // The next press works on the values passed to it, so the digit just deduced has to be
            // fed back.
            values = engine.values();
        }
        browser.TakeSearch(engine);
    }
};

TEST_F(BrowserTest, StepsThroughEverySolutionInOrderAndGoesRound) {
    const std::string puzzle(testing::kManySolutionsPuzzle);
    Solve(puzzle);
    // The expected list comes from a separate solver and is sorted, so the steps below also check
    // that the recorded solutions are browsed in ascending order.
    const std::vector<std::string> solutions = testing::ReferenceSolver(puzzle).SortedSolutions();
    ASSERT_EQ(solutions.size(), static_cast<std::size_t>(testing::kManySolutionsCount));
    EXPECT_EQ(browser.count(), (SolutionBrowser::Count{Kind::Number, testing::kManySolutionsCount, 0}));
    ASSERT_TRUE(browser.browsable());
    // A copy, not a reference: the flags must be compared with their state before the browsing.
    const Board before = engine.board();

    // The grid shows the last solution: the next one is the first.
    for (std::size_t k = 0; k < solutions.size(); ++k) {
        ASSERT_TRUE(browser.Step(+1, engine)) << k;
        ASSERT_EQ(GridOf(engine.board()), solutions[k]) << k;
        ASSERT_EQ(browser.count().shown, static_cast<std::int64_t>(k + 1));
    }
    // The loop ended on the last solution, so one step forward wraps to the first and one step
    // back wraps to the last again. The second step back is an ordinary one, to the last but one.
    ASSERT_TRUE(browser.Step(+1, engine));
    EXPECT_EQ(GridOf(engine.board()), solutions.front());
    ASSERT_TRUE(browser.Step(-1, engine));
    EXPECT_EQ(GridOf(engine.board()), solutions.back());
    EXPECT_EQ(browser.count().shown, testing::kManySolutionsCount);
    ASSERT_TRUE(browser.Step(-1, engine));
    EXPECT_EQ(GridOf(engine.board()), solutions[solutions.size() - 2]);
    // Only the values change: the flags stay as the search left them.
    for (int k = 0; k < kCellCount; ++k) {
        EXPECT_EQ(engine.board().cells[k].given, before.cells[k].given);
        EXPECT_EQ(engine.board().cells[k].found, before.cells[k].found);
        EXPECT_EQ(engine.board().cells[k].excluded, before.cells[k].excluded);
    }

    // Ending the browsing and forgetting the search differ: after EndBrowsing the total stays and
    // the shown position returns to 0, while Forget drops the count as well.
    browser.EndBrowsing();
    EXPECT_FALSE(browser.browsable());
    EXPECT_EQ(browser.count(), (SolutionBrowser::Count{Kind::Number, testing::kManySolutionsCount, 0}));
    EXPECT_FALSE(browser.Step(+1, engine));
    browser.Forget();
    EXPECT_EQ(browser.count().kind, Kind::None);
}

// What the count box says after each way a search ends, and whether it
// offers browsing: only with two solutions or more, all in the record.
TEST_F(BrowserTest, CountsAfterEachEndOfTheSearch) {
    // Cells 0 and 9 begin the first two rows, so the swap exchanges their contents within one
    // column and one box and changes only the rows.
    std::string noSolution = testing::TwoSolutionPuzzle();
    std::swap(noSolution[0], noSolution[9]);
    struct Case {
        const char* name;
        std::string puzzle;
        std::int64_t stopAt;
        SolutionBrowser::Count count;
        bool browsable;
    };
    // The stopped search is still browsable because all 37 solutions counted are in the record. A
    // blank grid has about 6.67 * 10^21 solutions, far too many to list, so its count is Unknown
    // rather than a number.
    const Case cases[] = {
        {"two solutions", testing::TwoSolutionPuzzle(), 0, {Kind::Number, 2, 0}, true},
        {"stopped at 37: the solutions recorded",
         std::string(testing::kManySolutionsPuzzle),
         37,
         {Kind::Number, 37, 0},
         true},
        {"one solution", std::string(kOneSolutionSearchPuzzle), 0, {Kind::Number, 1, 0}, false},
        {"no solution", noSolution, 0, {Kind::Number, 0, 0}, false},
        {"an overflow", std::string(81, '.'), 0, {Kind::Unknown, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Solve(c.puzzle, c.stopAt);
        // Makes sure the case got as far as a search; a puzzle settled by deduction alone would
        // say nothing about the count after one.
        ASSERT_EQ(engine.lastPress().end, PressResult::End::Searched);
        EXPECT_EQ(browser.count(), c.count);
        EXPECT_EQ(browser.browsable(), c.browsable);
    }
}

// A search whose record was taken by a sink has nothing to read back: its
// count stands, without browsing.
TEST_F(BrowserTest, SolutionsNotInTheRecordFileAreNotBrowsed) {
    // Take reports success but discards the text, so the solutions are found and counted without
    // reaching the file.
    struct Dropped final : RecordSink {
        bool Take(std::string_view) override { return true; }
    } sink;
    engine.record().SetSink(&sink);
    Solve(testing::TwoSolutionPuzzle());
    EXPECT_EQ(browser.count(), (SolutionBrowser::Count{Kind::Number, 2, 0}));
    EXPECT_FALSE(browser.browsable());
    EXPECT_FALSE(browser.Step(+1, engine));
}

// Browsing reads the record file at every step: a file replaced, cut short
// or changed stops it, leaving the board as it was.
TEST_F(BrowserTest, AChangedRecordStopsTheBrowsing) {
    const std::string puzzle = testing::TwoSolutionPuzzle();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the path comes
        // in as an argument.
        void (*change)(const std::string& path);
    };
    // A block is nine rows of 27 bytes and an empty line, 244 bytes, so cutting at 300 leaves the
    // first block whole and damages the second. The step forward goes to the first solution and
    // must fail all the same.
    const Case cases[] = {
        {"replaced by a copy of it",
         [](const std::string& path) {
             // The new file has the same bytes under the same name, so comparing contents alone
             // would not notice the exchange.
             std::filesystem::copy_file(path, path + ".new");
             std::filesystem::rename(path + ".new", path);
         }},
        {"cut short", [](const std::string& path) { std::filesystem::resize_file(path, 300); }},
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
        {"a digit changed",
         [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(1);  // the first digit of both solutions' first block
             // Writes a digit that differs from the present one, 8 over a 9 and 9 over anything
             // else, so the layout stays valid and only the content is wrong.
             file.put(file.peek() == '9' ? '8' : '9');
         }},
        {"the layout broken",
         [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             // Offset 2 is the comma after the first digit.
             file.seekp(2);
             file.put(';');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages or removes the file, so the search is run again to write a fresh
        // record for the next one.
        Solve(puzzle);
        ASSERT_TRUE(browser.browsable());
        const std::string shown = GridOf(engine.board());
        c.change(recordPath);
        // A failed step has four effects to check: it returns false, leaves the grid alone, ends
        // the browsing and keeps the total.
        EXPECT_FALSE(browser.Step(+1, engine));
        EXPECT_EQ(GridOf(engine.board()), shown);
        EXPECT_FALSE(browser.browsable());
        EXPECT_EQ(browser.count(), (SolutionBrowser::Count{Kind::Number, 2, 0}));
    }
}

TEST(SolutionBlock, OnlyTheRecordsTextOfACompleteGridIsRead) {
    const std::string good = testing::RecordBlock(testing::kSolvedGrid);
    ASSERT_EQ(good.size(), static_cast<std::size_t>(kSolutionBlockBytes));
    CellValues values{};
    ASSERT_TRUE(ParseSolutionBlock(good.data(), values));
    EXPECT_EQ(values, ValuesOf(testing::kSolvedGrid));
    struct Case {
        const char* name;
        std::size_t at;
        char ch;
    };
    // Each digit takes three bytes: a space, the digit and a separator. The separator is a comma
    // except after the ninth digit, where the line ends at offset 26; the next row's space is at
    // 27, and the closing empty line at 9 * 27 = 243.
    const Case cases[] = {{"a 0", 1, '0'},
                          {"a letter", 4, 'x'},
                          {"no space", 0, '0'},
                          {"no comma", 2, ' '},
                          {"no line end", 26, ','},
                          {"no empty line", 243, ' '},
                          {"a CR for a space", 27, '\r'}};
    for (const Case& c : cases) {
        std::string bad = good;
        bad[c.at] = c.ch;
        // A rejected block must not leave a half-read grid behind, so the output is expected to be
        // still all zero.
        CellValues untouched{};
        EXPECT_FALSE(ParseSolutionBlock(bad.data(), untouched)) << c.name;
        EXPECT_EQ(untouched, CellValues{}) << c.name;
    }
}

TEST(SolutionOf, ACompleteGridKeepingEveryGiven) {
    Board board;
    const std::string solved(testing::kSolvedGrid);
    // Only cell 0 is marked as given, so it is the one cell in which a grid can contradict this
    // board.
    board.cells[0].given = 1;
    board.cells[0].value = solved[0] - '0';
    // Swapping two rows of the same band keeps every row, column and box valid, but puts another
    // digit in cell 0. Only the comparison with the given can reject this grid.
    std::string swappedRows = solved.substr(9, 9) + solved.substr(0, 9) + solved.substr(18);
    std::string twice = solved;
    // Cell 1 takes the digit of cell 0: the given is kept, but the first row now holds that digit
    // twice.
    twice[1] = twice[0];
    std::string zero = solved;
    zero[80] = '0';
    struct Case {
        const char* name;
        std::string grid;
        bool solution;
    };
    const Case cases[] = {{"the grid", solved, true},
                          {"a given changed (rows 1 and 2 swapped: still a valid grid)", swappedRows, false},
                          {"a digit twice", twice, false},
                          {"an empty cell", zero, false}};
    for (const Case& c : cases) EXPECT_EQ(IsSolutionOf(ValuesOf(c.grid), board), c.solution) << c.name;
    CellValues outOfRange = ValuesOf(solved);
    // Set directly, because ValuesOf reads one character per cell and cannot produce 10.
    outOfRange[40] = 10;
    EXPECT_FALSE(IsSolutionOf(outOfRange, board));
}

}  // namespace
}  // namespace vexa
