// The rules of levels 0 to 2 and the grid transfer held against their
// naive forms on random boards: every field of the cells and of the
// mirror, every call to the dialog and every message must come out the same.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "presentation/box_text.h"
#include "presentation/grid_transfer.h"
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

// Characters that print as nothing or look like ASCII ones.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kCutFullWidthDigit = "\xEF\xBC";  // the first two of its three bytes
constexpr std::string_view kStrayContinuationByte = "\x80";

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

// Box texts at the edges of the number scan, with the number atoi gives for
// their first five characters: both scans must give it.
TEST(RulesSameAsNaive, ReadCellNumberAtTheEdgesOfTheScan) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    const Case cases[] = {
        // Every kind of white space the C locale knows, alone and mixed.
        {" 7", 7},
        {"\t7", 7},
        {"\n7", 7},
        {"\v7", 7},
        {"\f7", 7},
        {"\r7", 7},
        {"\v\f\r\n7", 7},
        {"\f-7", -7},
        {"\v+7", 7},
        {"\t\v", 0},
        // Other spaces are no white space.
        {Join({kNoBreakSpace, "7"}), 0},
        {Join({kIdeographicSpace, "7"}), 0},
        {std::string{'\x1c', '7'}, 0},  // the file separator
        // One sign, then digits only.
        {"-7", -7},
        {"+7", 7},
        {"-0", 0},
        {"+-7", 0},
        {"-+7", 0},
        {"- 7", 0},
        {"-\v7", 0},
        {"-", 0},
        {"－7", 0},
        // Full-width digits are digits; a cut one or U+FF1A next to them is not.
        {"７", 7},
        {"１０", 10},
        {"-９", -9},
        {"\v３", 3},
        {"1２3", 123},
        {Join({kCutFullWidthDigit, "7"}), 0},
        {"7：", 7},
        {Join({"1２", kStrayContinuationByte, "3"}), 12},
        // The five-character cut, in characters, not bytes.
        {"12345", 12345},
        {"123456", 12345},
        {"    7", 7},
        {"     7", 0},
        {"\t\t\t\t7", 7},
        {"\t\t\t\t\t7", 0},
        {"-1234", -1234},
        {"-12345", -1234},
        {"９９９９９９", 99999},
        {"あ1234", 0},
        {"7あ123", 7},
        {"0000", 0},
        {"00007", 7},
        {"000007", 0},
        // Numbers far beyond five characters or 32 bits.
        {"99999999999", 99999},
        {"-2147483648", -2147},
        {"4294967303", 42949},
        {"18446744073709551623", 18446},
        // No digits, or a NUL before them.
        {"", 0},
        {"x7", 0},
        {std::string{'\0', '7'}, 0},
        {std::string{'7', '\0', '8'}, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadCellNumber(c.text), c.value) << ::testing::PrintToString(c.text);
        EXPECT_EQ(reference::ReadCellNumber(c.text), c.value) << ::testing::PrintToString(c.text);
    }
}

// Every text built of a lead (white space of each kind, other spaces), a
// sign, a digit run and a tail: both scans read the same number.
TEST(RulesSameAsNaive, ReadCellNumberOnBuiltTexts) {
    const std::string_view leads[] = {
        "", " ", "\t", "\n", "\v", "\f", "\r", "  \v", "\f\f\f\f", kNoBreakSpace, kIdeographicSpace, "\x01"};
    const std::string_view signs[] = {"", "+", "-", "--", "+-", "-\v", "＋"};
    const std::string_view runs[] = {"",      "0",           "7",  "42",   "0009",
                                     "12345", "99999999999", "５", "１２", "3０1"};
    const std::string_view tails[] = {
        "", "x", " 5", "\v5", "８", kCutFullWidthDigit, "あ", kStrayContinuationByte};
    for (const std::string_view lead : leads) {
        for (const std::string_view sign : signs) {
            for (const std::string_view run : runs) {
                for (const std::string_view tail : tails) {
                    const std::string text = Join({lead, sign, run, tail});
                    ASSERT_EQ(ReadCellNumber(text), reference::ReadCellNumber(text))
                        << ::testing::PrintToString(text);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vexa
