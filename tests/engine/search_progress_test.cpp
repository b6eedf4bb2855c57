// The search's polls of the view: the progress they pass, and a stop from
// them, with what the grid, the levels, the messages and the record hold
// afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "presentation/box_text.h"
#include "presentation/message_texts.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "support/puzzle_lines.h"
#include "support/reference_solver.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using Messages = std::vector<std::string>;

constexpr std::int64_t kBlockBytes = 9 * 27 + 1;

std::string Blocks(const std::vector<std::string>& grids, std::size_t count) {
    std::string blocks;
    for (std::size_t n = 0; n < count; ++n) {
        for (int k = 0; k < 81; ++k) {
            blocks += ' ';
            blocks += grids[n][k];
            blocks += k % 9 < 8 ? ',' : '\n';
        }
        blocks += '\n';
    }
    return blocks;
}

struct SearchPollTest : ::testing::Test {
    testing::TempDir dir;
    testing::FakeView view;
    std::unique_ptr<AnalysisPresenter> engine = std::make_unique<AnalysisPresenter>(view, dir / "kaito.txt");

    void SetUp() override { ASSERT_TRUE(engine->EmptySolutionRecord()); }

    // Presses until the search has run; returns the messages of that press.
    // `textsBefore` gets the boxes as the press before the search left them.
    Messages PressUntilSearched(std::string_view puzzle, std::array<std::string, 81>* textsBefore = nullptr) {
        view.Type(puzzle);
        for (int press = 0; press < 82; ++press) {
            if (textsBefore != nullptr) *textsBefore = view.cellTexts;
            view.messages.clear();
            engine->Press();
            if (engine->engine().lastPress().end != PressResult::End::Deduced) break;
        }
        EXPECT_EQ(engine->engine().lastPress().end, PressResult::End::Searched);
        return view.messages;
    }
    std::string Record() const { return testing::ReadFile(dir / "kaito.txt"); }
};

TEST_F(SearchPollTest, ProgressGrowsWithTheSearchAndEverySolutionIsPolled) {
    const auto messages = PressUntilSearched(testing::kManySolutionsPuzzle);
    EXPECT_EQ(messages.back(), msg::kDone);
    // One press, and the boxes written when its search ended and when the
    // press ended, not for each of the 997 solutions.
    EXPECT_EQ(view.cellTextWrites, 2 * 81);
    ASSERT_FALSE(view.polls.empty());
    std::int64_t solutionPolls = 0;
    SearchProgress previous;
    for (const SearchProgress& poll : view.polls) {
        // Each solution is polled once it is recorded, so the count grows by
        // at most one from poll to poll and the record has its block.
        EXPECT_GE(poll.solutions, previous.solutions);
        EXPECT_LE(poll.solutions, previous.solutions + 1);
        solutionPolls += poll.solutions - previous.solutions;
        EXPECT_EQ(poll.recordBytes, poll.solutions * kBlockBytes);
        EXPECT_GE(poll.elapsed, previous.elapsed);
        EXPECT_GE(poll.elapsed.count(), 0);
        EXPECT_GE(poll.fraction, previous.fraction);
        EXPECT_LT(poll.fraction, 1.0);
        previous = poll;
    }
    EXPECT_EQ(solutionPolls, testing::kManySolutionsCount);
    EXPECT_EQ(view.polls.back().solutions, testing::kManySolutionsCount);
    EXPECT_GT(view.polls.back().fraction, view.polls.front().fraction);
}

TEST_F(SearchPollTest, TheSearchIsPolledBetweenSolutionsToo) {
    engine->engine().search().SetPollSteps(1);  // a poll at every step
    PressUntilSearched(testing::TwoSolutionPuzzle());
    ASSERT_GT(view.polls.size(), 2u);
    EXPECT_EQ(view.polls.front().solutions, 0);
    EXPECT_EQ(view.polls.front().fraction, 0.0);  // the first digit of the first open cell
    EXPECT_EQ(view.polls.back().solutions, 2);
    for (std::size_t n = 1; n < view.polls.size(); ++n) {
        EXPECT_GE(view.polls[n].fraction, view.polls[n - 1].fraction) << n;
    }
}

// A stop at a solution keeps every solution recorded up to it, shows it in
// the grid with level 3, and reports the stop instead of "done".
TEST_F(SearchPollTest, AStopAtASolutionKeepsWhatWasRecordedAndShowsThatSolution) {
    const std::vector<std::string> solutions =
        testing::ReferenceSolver(testing::kManySolutionsPuzzle).Solutions();
    ASSERT_EQ(static_cast<long>(solutions.size()), testing::kManySolutionsCount);
    struct Case {
        std::int64_t stopAt;
        const char* message;
    };
    const Case cases[] = {
        {1, "探索を中止しました。記録した解は 1 個です。"},
        {2, "探索を中止しました。記録した解は 2 個です。"},
        {500, "探索を中止しました。記録した解は 500 個です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stop at solution " + std::to_string(c.stopAt));
        ASSERT_TRUE(engine->EmptySolutionRecord());
        engine->engine().ResetBoard();
        view.polls.clear();
        view.stopWhen = [&](const SearchProgress& progress) { return progress.solutions == c.stopAt; };
        EXPECT_EQ(PressUntilSearched(testing::kManySolutionsPuzzle),
                  (Messages{std::string(msg::kVeryHard), std::string(msg::kFinalProgram), c.message}));
        const PressResult& press = engine->engine().lastPress();
        EXPECT_TRUE(press.stopped);
        EXPECT_TRUE(press.solved);
        const SolutionSearch::Outcome& outcome = engine->engine().search().lastOutcome();
        EXPECT_TRUE(outcome.stopped);
        EXPECT_EQ(outcome.solutions, c.stopAt);
        EXPECT_EQ(view.polls.back().solutions, c.stopAt) << "no poll after the stop";
        EXPECT_EQ(Record(), Blocks(solutions, static_cast<std::size_t>(c.stopAt)));
        const std::string& shown = solutions[static_cast<std::size_t>(c.stopAt - 1)];
        for (int k = 0; k < 81; ++k) {
            EXPECT_EQ(engine->engine().board().cells[k].value, shown[k] - '0') << k;
            EXPECT_EQ(view.cellTexts[k], std::string(1, shown[k])) << k;
        }
        EXPECT_EQ(engine->engine().board().solveLevel, 3);
        EXPECT_EQ(engine->engine().board().problemLevel, 3);
        EXPECT_EQ(view.solveLevelText, "3");
        EXPECT_EQ(view.problemLevelText, "3");
    }
}

TEST_F(SearchPollTest, AStopBeforeAnySolutionLeavesTheGridAsItWas) {
    engine->engine().search().SetPollSteps(1);
    view.stopWhen = [](const SearchProgress&) { return true; };
    std::array<std::string, 81> textsBefore;
    EXPECT_EQ(PressUntilSearched(testing::kManySolutionsPuzzle, &textsBefore),
              (Messages{std::string(msg::kVeryHard), std::string(msg::kFinalProgram),
                        "探索を中止しました。記録した解は 0 個です。"}));
    ASSERT_EQ(view.polls.size(), 1u);
    EXPECT_EQ(view.polls[0].solutions, 0);
    EXPECT_TRUE(engine->engine().lastPress().stopped);
    EXPECT_FALSE(engine->engine().lastPress().solved);
    EXPECT_EQ(view.cellTexts, textsBefore);
    EXPECT_EQ(Record(), "");
    EXPECT_EQ(view.solveLevelText, "3");
    EXPECT_EQ(view.problemLevelText, "3");

    // The next search runs to its end again.
    view.stopWhen = nullptr;
    engine->engine().ResetBoard();
    EXPECT_EQ(PressUntilSearched(testing::kManySolutionsPuzzle).back(), msg::kDone);
    EXPECT_FALSE(engine->engine().lastPress().stopped);
    EXPECT_FALSE(engine->engine().search().lastOutcome().stopped);
}

// Before going cell by cell below a state the search may walk ahead to count
// the solutions there; that walk polls too, and a stop from it ends the
// search at once, at whichever poll it comes.
TEST_F(SearchPollTest, AStopDuringTheWalkAheadEndsTheSearchAtThatPoll) {
    const std::string hard = testing::ReadPuzzleLines("forum_hardest_1106_sample.txt").front();
    engine->engine().search().SetPollSteps(1);
    engine->engine().search().SetTrialOpenCells(0);  // walk ahead at every state
    PressUntilSearched(hard);
    const std::size_t allPolls = view.polls.size();
    ASSERT_GT(allPolls, 101u);  // room for every stop below
    ASSERT_EQ(engine->engine().search().lastOutcome().solutions, 1);

    for (const std::size_t stopAt : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{17},
                                     std::size_t{100}, allPolls / 2, allPolls - 2}) {
        SCOPED_TRACE("stop at poll " + std::to_string(stopAt));
        ASSERT_TRUE(engine->EmptySolutionRecord());
        engine->engine().ResetBoard();
        view.polls.clear();
        view.stopWhen = [&](const SearchProgress&) { return view.polls.size() >= stopAt; };
        const Messages messages = PressUntilSearched(hard);
        EXPECT_EQ(view.polls.size(), stopAt) << "the search polled again after the stop";
        EXPECT_TRUE(engine->engine().lastPress().stopped);
        const std::int64_t recorded = engine->engine().search().lastOutcome().solutions;
        EXPECT_EQ(Record().size(), static_cast<std::size_t>(recorded * kBlockBytes));
        EXPECT_EQ(messages.back(), FormatMessage(msg::kSearchStopped, recorded).view());
        for (std::size_t n = 1; n < view.polls.size(); ++n) {
            EXPECT_GE(view.polls[n].fraction, view.polls[n - 1].fraction) << n;
        }
    }
}

TEST(MessageTextTest, TheNumberTakesThePlaceOfItsMark) {
    struct Case {
        std::string_view pattern;
        std::int64_t number;
        std::string_view text;
    };
    const Case cases[] = {
        {msg::kSearchStopped, 0, "探索を中止しました。記録した解は 0 個です。"},
        {msg::kSearchStopped, 78242, "探索を中止しました。記録した解は 78242 個です。"},
        {"%d at the start", -12, "-12 at the start"},
        {"no mark", 5, "no mark"},
        {"only the first %d is replaced: %d", 9223372036854775807,
         "only the first 9223372036854775807 is replaced: %d"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMessage(c.pattern, c.number).view(), c.text) << c.pattern;
    // A text longer than the storage is cut, never overrun.
    const std::string longPattern(500, 'x');
    EXPECT_EQ(FormatMessage(longPattern, 1).view(), longPattern.substr(0, sizeof(MessageText::chars)));
}

}  // namespace
}  // namespace vexa
