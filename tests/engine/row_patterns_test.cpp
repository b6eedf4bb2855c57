#include <gtest/gtest.h>

#include "search/pattern_search.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "ui/messages.h"

namespace vexa {
namespace {

struct RowPatternsTest : ::testing::Test {
    Board board;
    testing::FakeView view;
    SolutionRecord record{"/nonexistent/never-written.txt"};
    std::unique_ptr<PatternSearch> search = std::make_unique<PatternSearch>(board, view, record);

    void Give(int row, std::string_view digits) {
        for (int c = 0; c < 9; ++c) {
            if (digits[c] >= '1' && digits[c] <= '9') {
                board.m_cells[9 * row + c].value = digits[c] - '0';
                board.m_cells[9 * row + c].given = 1;
            }
        }
    }
    RowDigits Pattern(int row, int index) const { return search->m_patterns[row][index]; }
};

TEST_F(RowPatternsTest, NineDistinctGivensYieldThemselves) {
    Give(2, "534678912");
    EXPECT_TRUE(search->GenerateRowPatterns(2, 0));
    ASSERT_EQ(search->m_patternCount, 1);
    EXPECT_EQ(Pattern(2, 0), (RowDigits{5, 3, 4, 6, 7, 8, 9, 1, 2}));
}

TEST_F(RowPatternsTest, RowsWithoutAnyFillingYieldNothingAndSucceed) {
    struct Case {
        const char* givens;
        int openCell;  // an open cell to narrow, or -1
        int digit;     // the digit to rule out there, or 0 for all nine
    };
    const Case cases[] = {
        {"55.......", -1, 0},  // the same given twice
        {"12345678.", 8, 0},   // the one open cell has no candidate left
        {"1234567.9", 7, 8},   // the missing digit is ruled out of the open cell
    };
    for (const Case& c : cases) {
        board = Board{};
        Give(0, c.givens);
        if (c.openCell >= 0 && c.digit == 0) board.m_cells[c.openCell].excluded.fill(1);
        if (c.openCell >= 0 && c.digit != 0) board.m_cells[c.openCell].excluded[c.digit - 1] = 1;
        search->m_patternCount = 0;
        EXPECT_TRUE(search->GenerateRowPatterns(0, 0)) << c.givens;
        EXPECT_EQ(search->m_patternCount, 0) << c.givens;
        EXPECT_TRUE(view.messages.empty());
    }
}

TEST_F(RowPatternsTest, OneOpenCellTakesTheMissingDigit) {
    Give(8, "9876.4321");
    EXPECT_TRUE(search->GenerateRowPatterns(8, 0));
    ASSERT_EQ(search->m_patternCount, 1);
    EXPECT_EQ(Pattern(8, 0), (RowDigits{9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(RowPatternsTest, GivenValuesAreUsedAsTheyAreAndOpenValuesIgnored) {
    // A given value outside 1..9 leaves the row without a pattern, whatever
    // its flags say; a filled cell that is not given is filled from its
    // candidates like an empty one.
    Give(0, "12345678.");
    board.m_cells[8].value = 3;  // not given
    EXPECT_TRUE(search->GenerateRowPatterns(0, 0));
    ASSERT_EQ(search->m_patternCount, 1);
    EXPECT_EQ(Pattern(0, 0)[8], 9);

    board = Board{};
    Give(1, "12345678.");
    board.m_cells[17].value = 12;
    board.m_cells[17].given = 1;
    search->m_patternCount = 0;
    EXPECT_TRUE(search->GenerateRowPatterns(1, 0));
    EXPECT_EQ(search->m_patternCount, 0);

    board = Board{};
    Give(1, "12345678.");
    board.m_cells[0].excluded[0] = 1;  // a given's own flags do not matter
    search->m_patternCount = 0;
    EXPECT_TRUE(search->GenerateRowPatterns(1, 0));
    EXPECT_EQ(search->m_patternCount, 1);
}

TEST_F(RowPatternsTest, PatternsComeInAscendingOrder) {
    Give(4, "1.3.5.7.9");
    EXPECT_TRUE(search->GenerateRowPatterns(4, 0));
    ASSERT_EQ(search->m_patternCount, 24);  // 4! fillings of 2, 4, 6, 8
    for (int i = 1; i < 24; ++i) EXPECT_LT(Pattern(4, i - 1), Pattern(4, i));
    EXPECT_EQ(Pattern(4, 0), (RowDigits{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Pattern(4, 23), (RowDigits{1, 8, 3, 6, 5, 4, 7, 2, 9}));
}

TEST_F(RowPatternsTest, TheTwoThousandFiveHundredAndFirstFillingOverflows) {
    EXPECT_FALSE(search->GenerateRowPatterns(0, 0));
    EXPECT_EQ(search->m_patternCount, kPatternCapacity);
    EXPECT_EQ(Pattern(0, 0), (RowDigits{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(view.messages, std::vector<std::string>{std::string(msg::kPatternOverflow)});
    // The 2500th filling in ascending order is the last one stored.
    EXPECT_EQ(Pattern(0, 2499), (RowDigits{1, 2, 6, 5, 9, 3, 7, 8, 4}));
}

TEST_F(RowPatternsTest, ExactlyTwoThousandFiveHundredFillingsFitWithoutAMessage) {
    // Candidate sets (bit d-1 for digit d) whose row has exactly 2500 fillings.
    const int masks[9] = {36, 230, 494, 494, 218, 111, 210, 509, 445};
    for (int c = 0; c < 9; ++c) {
        for (int d = 1; d <= 9; ++d) board.m_cells[c].excluded[d - 1] = (masks[c] >> (d - 1) & 1) ? 0 : 1;
    }
    EXPECT_TRUE(search->GenerateRowPatterns(0, 0));
    EXPECT_EQ(search->m_patternCount, kPatternCapacity);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(RowPatternsTest, PositionPastTheRowIsAnArrayError) {
    EXPECT_FALSE(search->GenerateRowPatterns(0, 9));
    EXPECT_EQ(view.messages, std::vector<std::string>{std::string(msg::kArrayError)});
    EXPECT_EQ(search->m_patternCount, 0);
}

TEST_F(RowPatternsTest, IsRowCompleteNeedsEveryDigitOnce) {
    search->m_rowWork[3] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_TRUE(search->IsRowComplete(3));
    search->m_rowWork[3] = {9, 8, 7, 6, 5, 4, 3, 2, 2};
    EXPECT_FALSE(search->IsRowComplete(3));
    search->m_rowWork[3] = {9, 8, 7, 6, 5, 4, 3, 2, 100};
    EXPECT_FALSE(search->IsRowComplete(3));
}

}  // namespace
}  // namespace vexa
