// The count of a row's fillings, which decides whether the search overflows:
// the cases that define it, then random rows held against counting the
// fillings one by one.
#include "search/row_fillings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "search/solution_search.h"
#include "support/row_offers.h"

namespace vexa {
namespace {

// A row told cell by cell: a digit '1'-'9' is a given cell; '.' an open cell
// whose excluded digits are listed in `excluded`.
struct RowCase {
    const char* name;
    const char* cells;
    std::array<const char*, 9> excluded;
    int fillings;  // all of them, not capped
};

void SetRow(Board& board, int row, const RowCase& rowCase) {
    for (int c = 0; c < 9; ++c) {
        Cell& cell = board.cells[9 * row + c];
        const char ch = rowCase.cells[c];
        cell.given = ch != '.';
        cell.value = ch == '.' ? 0 : ch - '0';
        for (const char* d = rowCase.excluded[c]; d != nullptr && *d != 0; ++d) Exclude(cell, *d - '0');
    }
}

constexpr const char* kAll = "123456789";

const RowCase kRowCases[] = {
    {"nine distinct givens", "534678912", {}, 1},
    {"a given digit twice", "534678915", {}, 0},
    {"one open cell takes the missing digit", "53467891.", {}, 1},
    {"the missing digit excluded",
     "53467891.",
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "2"},
     0},
    {"an open cell with every digit excluded",
     "5346789..",
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kAll, nullptr},
     0},
    {"two open cells, both orders", "5346789..", {}, 2},
    {"a given digit is used whatever its own flags say", "53467891.", {"5", kAll}, 1},
    {"two open cells left with the same single digit",
     "5346789..",
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "23456789", "23456789"},
     0},
    {"one of the two missing digits excluded from both open cells",
     "5346789..",
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "2", "2"},
     0},
    {"an open cell offering only a given digit",
     "5346789..",
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "12346789", nullptr},
     0},
    {"nine open cells", ".........", {}, 362880},
    {"one given, eight open cells", "....5....", {}, 40320},
    {"exactly 2500 fillings",
     ".........",
     {"156789", "12", "1235678", "469", nullptr, "3", "45789", "2357", "148"},
     2500},
};

TEST(RowFillings, CasesThatDefineTheCount) {
    for (const RowCase& rowCase : kRowCases) {
        SCOPED_TRACE(rowCase.name);
        for (const int row : {0, 4, 8}) {
            Board board;
            SetRow(board, row, rowCase);
            EXPECT_EQ(CountRowFillings(board, row, 1'000'000), rowCase.fillings) << "row " << row;
            const int capped = std::min(rowCase.fillings, kRowFillingLimit);
            EXPECT_EQ(CountRowFillings(board, row, kRowFillingLimit), capped) << "row " << row;
            EXPECT_EQ(RowFillingsReach(board, row, kRowFillingLimit), rowCase.fillings >= kRowFillingLimit);
        }
    }
}

TEST(RowFillings, TheLimitIsReachedAtItsOwnValueAndNotBelow) {
    Board board;
    SetRow(board, 2, kRowCases[std::size(kRowCases) - 1]);  // 2500 fillings
    EXPECT_FALSE(RowFillingsReach(board, 2, kRowFillingLimit));
    EXPECT_TRUE(RowFillingsReach(board, 2, kRowFillingLimit - 1));
    EXPECT_EQ(CountRowFillings(board, 2, kRowFillingLimit - 1), kRowFillingLimit - 1);
    // One more digit in the last cell makes more fillings than the limit.
    board.cells[9 * 2 + 8].excluded[0] = 0;
    EXPECT_GT(testing::CountFillingsOneByOne(testing::OffersOfRow(board, 2), 1'000'000), kRowFillingLimit);
    EXPECT_TRUE(RowFillingsReach(board, 2, kRowFillingLimit));
    EXPECT_EQ(CountRowFillings(board, 2, kRowFillingLimit), kRowFillingLimit);
}

TEST(RowFillings, GivenValueOutsideTheDigitsLeavesNoFilling) {
    for (const std::int32_t value : {0, 10, -3, 1 << 30}) {
        Board board;
        SetRow(board, 5, kRowCases[0]);
        board.cells[9 * 5 + 3].value = value;  // still given
        EXPECT_EQ(CountRowFillings(board, 5, kRowFillingLimit), 0) << "given value " << value;
        EXPECT_FALSE(RowFillingsReach(board, 5, 1)) << "given value " << value;
    }
}

TEST(RowFillings, AnOpenCellIsFilledFromItsFlagsNotItsValue) {
    Board board;
    SetRow(board, 2, kRowCases[2]);  // 53467891. : the last cell takes 2
    board.cells[9 * 2 + 8].value = 7;
    EXPECT_EQ(CountRowFillings(board, 2, kRowFillingLimit), 1);
    board.cells[9 * 2 + 8].excluded[1] = 1;  // 2 excluded, 7 allowed but given elsewhere
    EXPECT_EQ(CountRowFillings(board, 2, kRowFillingLimit), 0);
}

// Random rows: givens (repeated ones and ones whose flags exclude them
// among them), flags of every density on the open cells, and whatever the
// other rows hold. Every cap gives the count stopped at the cap, and the
// reach answers whether the count gets there.
TEST(RowFillings, SameAsCountingOneByOneOnRandomRows) {
    std::mt19937 random(20261216);
    auto percent = [&] { return std::uniform_int_distribution<int>(0, 99)(random); };
    const int caps[] = {0, 1, 2, 7, 100, kRowFillingLimit, 400'000};  // every row has 0 fillings or more
    int reachedLimit = 0, belowLimit = 0, none = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Board board;
        for (Cell& cell : board.cells) {  // other rows: noise the count must not read
            cell.given = percent() < 30;
            cell.value = std::uniform_int_distribution<int>(-2, 11)(random);
            for (auto& flag : cell.excluded) flag = percent() < 50;
        }
        const int row = trial % 9;
        const int givenPercent = std::uniform_int_distribution<int>(0, 60)(random);
        const int excludedPercent = std::uniform_int_distribution<int>(0, 95)(random);
        for (int c = 0; c < 9; ++c) {
            Cell& cell = board.cells[9 * row + c];
            cell.given = percent() < givenPercent ? static_cast<std::uint8_t>(1 + percent() % 3 * 100) : 0;
            cell.value = std::uniform_int_distribution<int>(cell.given ? 1 : 0, 9)(random);
            for (auto& flag : cell.excluded) {
                // Any byte but 0 excludes: some with the high bit set.
                constexpr std::uint8_t kSet[] = {1, 128, 255};
                flag = percent() < excludedPercent ? kSet[percent() % 3] : 0;
            }
        }
        const int all = testing::CountFillingsOneByOne(testing::OffersOfRow(board, row), 400'000);
        for (const int cap : caps) {
            EXPECT_EQ(CountRowFillings(board, row, cap), std::min(all, cap)) << "cap " << cap;
            EXPECT_EQ(RowFillingsReach(board, row, cap), all >= cap) << "cap " << cap;
        }
        (all >= kRowFillingLimit ? reachedLimit : all > 0 ? belowLimit : none) += 1;
    }
    // Every kind of row must have come up for the comparison to mean much.
    EXPECT_GT(reachedLimit, 50);
    EXPECT_GT(belowLimit, 500);
    EXPECT_GT(none, 500);
}

}  // namespace
}  // namespace vexa
