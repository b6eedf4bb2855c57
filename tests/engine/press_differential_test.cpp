// Whole presses held against the naive engine from boards in any state and
// boxes holding anything a user can type: the same cells and levels,
// the same calls to the dialog and the same messages after every press.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "reference/naive_engine.h"
#include "support/boards.h"
#include "support/random_boards.h"
#include "support/recording_view.h"
#include "support/scratch_dir.h"

namespace vexa {
namespace {

using testing::RandomBoards;
using testing::RecordingView;

// Texts that are no plain digit: numbers outside 0..9, signs, spaces,
// full-width digits, words.
const std::vector<std::string> kOddTexts = {"0",  " 7",  "-3",  "+4", "12", "00009", "７",   "abc",
                                            "7x", "\t8", "- 5", "+",  "5 ", "-0",    "９９", "99999999999"};

// Never very sparse, so that the naive search stays short; now and then
// every box filled.
void TypeRandomTexts(RandomBoards& boards, RecordingView& view) {
    const int filledPercent = boards.Percent() < 8 ? 100 : 30 + boards.Percent() % 70;
    const int oddPercent = boards.Percent() < 60 ? 0 : boards.Percent() % 4;
    for (std::string& text : view.cellTexts) {
        if (boards.Percent() < oddPercent) {
            text = kOddTexts[static_cast<std::size_t>(boards.Percent()) % kOddTexts.size()];
        } else if (boards.Percent() < filledPercent) {
            text = std::string(1, static_cast<char>('1' + boards.Percent() % 9));
        } else {
            text.clear();
        }
    }
}

TEST(PressSameAsNaive, FromAnyBoardAndAnyBoxTexts) {
    const auto dir = testing::ScratchDir() / "press_differential";
    std::filesystem::create_directories(dir);
    RecordingView fastView;
    RecordingView naiveView;
    fastView.stopAtSolution = naiveView.stopAtSolution = 2;
    AnalysisPresenter fast(fastView, (dir / "fast.txt").string());
    reference::NaiveEngine naive(naiveView, (dir / "naive.txt").string());
    RandomBoards boards(31);
    std::array<int, static_cast<std::size_t>(PressResult::End::Searched) + 1> ends{};
    for (int trial = 0; trial < 1000; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        fast.engine().board() = naive.board() = boards.Next();
        TypeRandomTexts(boards, fastView);
        naiveView.cellTexts = fastView.cellTexts;
        // Every other trial reads the board only after its last press, so
        // that its presses follow each other with their writes pending.
        const bool readBetweenPresses = trial % 2 == 0;
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE("press " + std::to_string(press));
            fast.Press();
            naive.Press();
            ASSERT_EQ(fast.engine().lastPress().end, naive.lastPress().end);
            ASSERT_EQ(fast.engine().lastPress().refusedCell, naive.lastPress().refusedCell);
            const bool lastPress = press == 3 || fast.engine().lastPress().end != PressResult::End::Deduced;
            if (readBetweenPresses || lastPress)
                testing::ExpectSameBoard(fast.engine().board(), naive.board());
            ASSERT_EQ(fastView.callCount, naiveView.callCount);
            ASSERT_EQ(fastView.fingerprint, naiveView.fingerprint);
            ASSERT_EQ(fastView.cellTexts, naiveView.cellTexts);
            ASSERT_EQ(fastView.levelTexts, naiveView.levelTexts);
            ASSERT_EQ(fastView.messages, naiveView.messages);
            ASSERT_FALSE(::testing::Test::HasFailure());
            ++ends[static_cast<std::size_t>(fast.engine().lastPress().end)];
            if (fast.engine().lastPress().end != PressResult::End::Deduced) break;
        }
    }
    // Every way a press can end came up often enough to count.
    for (const auto end : {PressResult::End::AllEntered, PressResult::End::Refused, PressResult::End::Deduced,
                           PressResult::End::Searched}) {
        EXPECT_GT(ends[static_cast<std::size_t>(end)], 20) << static_cast<int>(end);
    }
}

}  // namespace
}  // namespace vexa
