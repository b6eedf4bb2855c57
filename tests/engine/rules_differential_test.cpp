// The rules of levels 0 to 2 and the grid transfer held against their
// naive forms on random boards: every field of the cells and of the
// mirror, every call to the dialog and every message must come out the same.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/grid_transfer.h"
#include "engine/text_conversion.h"
#include "reference/board_candidates.h"
#include "reference/board_singles.h"
#include "reference/naive_rules.h"
#include "support/boards.h"
#include "support/box_texts.h"
#include "support/random_boards.h"
#include "support/recording_view.h"

namespace vexa {
namespace {

using testing::RandomBoards;
using testing::RecordingView;

void ExpectSame(const RecordingView& fast, const RecordingView& naive) {
    ASSERT_EQ(fast.callCount, naive.callCount);
    ASSERT_EQ(fast.fingerprint, naive.fingerprint);
    ASSERT_EQ(fast.messages, naive.messages);
}

TEST(RulesSameAsNaive, MarkCandidates) {
    RandomBoards boards(11);
    for (int trial = 0; trial < 3000; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        MirroredBoard fast = boards.Next();
        MirroredBoard naive = fast;
        MarkCandidates(fast);
        reference::MarkCandidates(naive);
        testing::ExpectSameBoard(fast, naive);
    }
}

TEST(RulesSameAsNaive, ApplySingles) {
    RandomBoards boards(12);
    int placedCount = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        MirroredBoard fast = boards.Next();
        MirroredBoard naive = fast;
        RecordingView fastView;
        RecordingView naiveView;
        const bool placed = ApplySingles(fast, fastView);
        ASSERT_EQ(placed, reference::ApplySingles(naive, naiveView));
        placedCount += placed;
        testing::ExpectSameBoard(fast, naive);
        ExpectSame(fastView, naiveView);
    }
    EXPECT_GT(placedCount, 100) << "too few boards on which a single was placed";
    EXPECT_LT(placedCount, 2900) << "too few boards on which nothing was placed";
}

TEST(RulesSameAsNaive, ShowGridAndFormatInt) {
    RandomBoards boards(13);
    for (int trial = 0; trial < 1000; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const Board board = boards.Next();
        RecordingView fastView;
        RecordingView naiveView;
        ShowGrid(board, fastView);
        reference::ShowGrid(board, naiveView);
        ExpectSame(fastView, naiveView);
        ASSERT_EQ(fastView.cellTexts, naiveView.cellTexts);
        ASSERT_EQ(fastView.levelTexts, naiveView.levelTexts);
    }
    for (const std::int32_t value : {0, 1, 9, 10, -1, -9, -10, 123456, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(FormatInt(value).view(), reference::FormatInt(value).view()) << value;
    }
}

TEST(RulesSameAsNaive, ReadGridFromEdits) {
    const auto& texts = testing::kBoxTexts;
    std::mt19937 random(14);
    for (int trial = 0; trial < 500; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        RecordingView fastView;
        for (auto& text : fastView.cellTexts) {
            text = texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(random)];
        }
        RecordingView naiveView = fastView;
        Board fast;
        Board naive;
        ReadGridFromEdits(fast, fastView);
        reference::ReadGridFromEdits(naive, naiveView);
        testing::ExpectSameBoard(fast, naive);
        ExpectSame(fastView, naiveView);
    }
    for (const std::string_view text : texts)
        EXPECT_EQ(ReadCellNumber(text), reference::ReadCellNumber(text)) << text;
}

}  // namespace
}  // namespace vexa
