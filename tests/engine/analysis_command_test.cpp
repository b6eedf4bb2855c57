// One press of the analysis button, end to end through the engine.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "presentation/message_texts.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using Messages = std::vector<std::string>;

// GoogleTest builds this fixture anew for each test, so no board, message or record carries over
// from one test to the next. The presenter is built from the view and a path in the directory, so
// both are declared before it; it is then also destroyed first.
struct AnalysisTest : ::testing::Test {
    testing::TempDir dir;
    testing::FakeView view;
    std::unique_ptr<AnalysisPresenter> engine = std::make_unique<AnalysisPresenter>(view, dir / "kaito.txt");

    const Board& board() const { return engine->engine().board(); }
    std::string Record() const { return testing::ReadFile(dir / "kaito.txt"); }
    long RecordLines() const {
        const std::string record = Record();
        return std::count(record.begin(), record.end(), '\n');
    }
    // Presses once; returns the messages of that press.
    Messages Press() {
        // Cleared first, so the returned list holds the messages of this press alone, in the order
        // they were shown.
        view.messages.clear();
        engine->Press();
        return view.messages;
    }
};

TEST_F(AnalysisTest, FullGridIsAnnouncedAndNothingElseHappens) {
    std::string grid(81, '9');  // not a valid solution: it does not matter
    view.Type(grid);
    // A marker text: if the press showed the levels again, it would be overwritten.
    view.solveLevelText = "old";
    EXPECT_EQ(Press(), Messages{std::string(msg::kAllEntered)});
    EXPECT_EQ(view.solveLevelText, "old");  // the grid is not shown again
    EXPECT_EQ(board().solveLevel, 0);
    for (const Cell& cell : board().cells) {
        EXPECT_EQ(cell.value, 9);
        EXPECT_EQ(cell.given, 1);
    }
}

TEST_F(AnalysisTest, EightyGivensNeedOnePressThenTheGridIsFull) {
    // One hole in a solved grid. The first press writes the 5 into box 40, and the second press
    // reads that box back, finds 81 filled boxes and only announces it.
    std::string puzzle(testing::kSolvedGrid);
    puzzle[40] = '.';
    view.Type(puzzle);
    EXPECT_EQ(Press(), Messages{});
    EXPECT_EQ(board().solveLevel, 0);
    EXPECT_EQ(view.cellTexts[40], "5");
    EXPECT_EQ(board().cells[40].found, 1);
    EXPECT_EQ(Press(), Messages{std::string(msg::kAllEntered)});
    // Read back as given; the found flag stays (red on green-yellow).
    EXPECT_EQ(board().cells[40].given, 1);
    EXPECT_EQ(board().cells[40].found, 1);
}

TEST_F(AnalysisTest, ProblemLevelKeepsTheHighestLevelAndSurvivesClearing) {
    view.Type(testing::kLadderPuzzle);
    std::string levels;
    for (int i = 0; i < 9; ++i) {
        Press();
        levels += static_cast<char>('0' + board().solveLevel);
    }
    // One character per press: the sixth press needs level 1 and the eighth level 2, while the
    // ninth drops back to 0. The solve level therefore ends at 0 and the problem level stays at
    // the highest seen, 2.
    EXPECT_EQ(levels, "000001020");
    EXPECT_EQ(board().solveLevel, 0);
    EXPECT_EQ(board().problemLevel, 2);
    EXPECT_EQ(view.solveLevelText, "0");
    EXPECT_EQ(view.problemLevelText, "2");

    engine->ClearBoard();
    for (const std::string& text : view.cellTexts) EXPECT_EQ(text, "");
    // Only the cells are compared with a fresh board, because the problem level is kept through a
    // clear.
    EXPECT_EQ(board().cells, Board{}.cells);
    EXPECT_EQ(board().problemLevel, 2);
    EXPECT_EQ(view.problemLevelText, "2");
    // A puzzle that needs only level 0 must not pull the kept 2 down.
    std::string puzzle(testing::kSolvedGrid);
    puzzle[0] = '.';
    view.Type(puzzle);
    Press();
    EXPECT_EQ(board().solveLevel, 0);
    EXPECT_EQ(board().problemLevel, 2);
}

TEST_F(AnalysisTest, LevelThreeAnnouncesSearchesAndReports) {
    view.Type(testing::TwoSolutionPuzzle());
    EXPECT_EQ(Press(), (Messages{std::string(msg::kVeryHard), std::string(msg::kFinalProgram),
                                 std::string(msg::kDone)}));
    EXPECT_EQ(board().solveLevel, 3);
    EXPECT_EQ(board().problemLevel, 3);
    EXPECT_EQ(view.solveLevelText, "3");
    EXPECT_EQ(RecordLines(), 20);
    // A second search in the same run appends to the same record.
    view.Type(testing::TwoSolutionPuzzle());
    Press();
    // 20 lines from the first search and 20 from this one; a record opened afresh for each search
    // would hold 20.
    EXPECT_EQ(RecordLines(), 40);
}

TEST_F(AnalysisTest, EmptyBoardOverflowsAtRowZero) {
    EXPECT_EQ(Press(), (Messages{std::string(msg::kVeryHard), std::string(msg::kFinalProgram),
                                 std::string(msg::kPatternOverflow), std::string(msg::kImpossible)}));
    // With no givens, row 0 alone has 9! = 362,880 arrangements, and the overflow is reported
    // there, at the first row.
    EXPECT_EQ(engine->engine().search().lastOutcome().overflowRow, 0);
    EXPECT_EQ(board().solveLevel, 3);
    EXPECT_EQ(view.solveLevelText, "3");
    EXPECT_EQ(Record(), "");
}

TEST_F(AnalysisTest, NoSolutionIsImpossible) {
    std::string puzzle(testing::kSolvedGrid);
    puzzle[0] = puzzle[1] = '.';
    puzzle[2] = '5';  // row 0 now needs 5 at column 0 but already holds it
    view.Type(puzzle);
    Messages messages;
    // The solve level starts at 0, so at least one press runs. The loop stops at the press that
    // reaches level 3, and its messages are the ones kept.
    for (int i = 0; i < 5 && board().solveLevel != 3; ++i) messages = Press();
    EXPECT_EQ(messages.back(), msg::kImpossible);
}

TEST_F(AnalysisTest, OutOfRangeNumberRefusesThePress) {
    struct Case {
        int cell;
        const char* text;
    };
    const Case cases[] = {{3, "10"}, {3, "-3"}, {80, "12345"}, {40, "53"}};
    for (const Case& c : cases) {
        // A new presenter for each case, so the board starts empty; the view is shared by all the
        // cases.
        engine = std::make_unique<AnalysisPresenter>(view, dir / "kaito.txt");
        std::string puzzle(testing::kSolvedGrid);
        puzzle[c.cell] = '.';
        // Cell 0 stays empty so that the grid is not full: a box holding "10" counts as filled,
        // and the full grid message would come before the range check.
        puzzle[0] = '.';
        view.Type(puzzle);
        // Written straight into the box, since the puzzle string has room for just one character
        // per cell.
        view.cellTexts[c.cell] = c.text;
        if (c.cell + 1 < 81)
            view.cellTexts[c.cell + 1] = "77";  // a later offender: the first one is reported
        view.solveLevelText = "before";
        // Reset after the typing, so that only writes made by the press are counted.
        view.cellTextWrites = 0;
        EXPECT_EQ(Press(), Messages{std::string(msg::kOutOfRange)}) << c.text;
        EXPECT_EQ(view.focusedCell, c.cell) << c.text;
        EXPECT_EQ(view.solveLevelText, "before");
        EXPECT_EQ(view.cellTextWrites, 0);
        EXPECT_EQ(board().cells[0].value, 0);  // no rule ran
        for (const Cell& cell : board().cells) EXPECT_EQ(cell.excluded, (std::array<std::uint8_t, 9>{}));
        EXPECT_EQ(view.repaintRequests, 0);
    }
}

TEST_F(AnalysisTest, FullGridCheckComesBeforeTheRangeCheck) {
    std::string grid(testing::kSolvedGrid);
    view.Type(grid);
    view.cellTexts[5] = "10";
    EXPECT_EQ(Press(), Messages{std::string(msg::kAllEntered)});
    EXPECT_EQ(view.focusedCell, -1);
}

TEST_F(AnalysisTest, EliminationsOutliveThePressButNotTheDigitsThatCausedThem) {
    std::string puzzle(81, '.');
    puzzle[0] = '5';
    view.Type(puzzle);
    Press();  // level 3 on an almost empty board: overflow, but 5 is ruled out of row 0
    // Cell 8 is the last of row 0, and the flag for a digit sits at index digit - 1, so index 4 is
    // the 5.
    EXPECT_EQ(board().cells[8].excluded[4], 1);
    Press();  // nothing edited: the flag stays
    EXPECT_EQ(board().cells[8].excluded[4], 1);
    puzzle[80] = '7';  // a digit added: the flag stays
    view.Type(puzzle);
    Press();
    EXPECT_EQ(board().cells[8].excluded[4], 1);
    view.Type(std::string(81, '.'));  // the 5 removed: what it ruled out is free again
    Press();
    EXPECT_EQ(board().cells[8].excluded[4], 0);
    // The 5 comes back so that its flag is set again and the clear below has something to remove.
    view.Type(puzzle);
    Press();
    EXPECT_EQ(board().cells[8].excluded[4], 1);
    engine->ClearBoard();
    // No press in between: clearing the board resets the flags by itself.
    EXPECT_EQ(board().cells[8].excluded[4], 0);
}

// A copy of the press state, restored, makes the presses after it do
// exactly what they did the first time: digits, levels, reasons, messages.
TEST_F(AnalysisTest, ARestoredStatePressesAsItDidBefore) {
    view.Type(testing::kLadderPuzzle);
    for (int n = 0; n < 5; ++n) Press();
    // A copy, so the later presses leave it alone. The four presses that follow are the sixth to
    // ninth of this puzzle, with levels 1, 0, 2 and 0, so the replay covers more than the simplest
    // rule.
    const PressState saved = engine->engine().state();
    const std::array<std::string, 81> boxes = view.cellTexts;
    std::vector<std::pair<std::array<std::string, 81>, Messages>> first;
    for (int n = 0; n < 4; ++n) {
        // Copied before the press, which writes into these same boxes.
        const std::array<std::string, 81> before = view.cellTexts;
        first.emplace_back(before, Press());
    }
    const PressState after = engine->engine().state();
    const std::array<std::string, 81> finalBoxes = view.cellTexts;

    engine->engine().RestoreState(saved);
    // The next press reads the boxes, so they must go back to the same moment as the engine state.
    view.cellTexts = boxes;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("press " + std::to_string(n + 1) + " after the restore");
        const std::array<std::string, 81> before = view.cellTexts;
        const Messages messages = Press();
        // The boxes before one press show what the press before it wrote; the last press is
        // covered by the comparison with the final boxes below.
        EXPECT_EQ(before, first[static_cast<std::size_t>(n)].first);
        EXPECT_EQ(messages, first[static_cast<std::size_t>(n)].second);
    }
    testing::ExpectSameBoard(board(), after.board);
    for (int k = 0; k < 81; ++k) {
        EXPECT_EQ(engine->engine().ReasonFor(k).level, after.reasons[static_cast<std::size_t>(k)].level) << k;
        EXPECT_EQ(engine->engine().ReasonFor(k).digit, after.reasons[static_cast<std::size_t>(k)].digit) << k;
    }
    EXPECT_EQ(view.cellTexts, finalBoxes);
    EXPECT_EQ(board().solveLevel, after.board.solveLevel);
    EXPECT_EQ(board().problemLevel, after.board.problemLevel);
}

TEST_F(AnalysisTest, EmptyingTheRecordReportsAFailure) {
    testing::WriteFile(dir / "kaito.txt", "old solutions");
    EXPECT_TRUE(engine->EmptySolutionRecord());
    EXPECT_EQ(Record(), "");
    testing::FakeView other;
    // The folder is never created, so the record cannot be opened. The separate view shows that
    // the failed emptying gives exactly one message and that building the presenter gives none.
    AnalysisPresenter broken(other, dir / "missing-folder/kaito.txt");
    EXPECT_FALSE(broken.EmptySolutionRecord());
    EXPECT_EQ(other.messages, Messages{std::string(msg::kRecordOpenFailed)});
}

}  // namespace
}  // namespace vexa
