// Row pattern generation: the cases that define it, then the fast walk held
// against the naive enumeration on random rows.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/messages.h"
#include "engine/search_fixture.h"

namespace vexa {
namespace {

using testing::SearchPair;

// A row told cell by cell: a digit '1'-'9' is a given cell; '.' an open cell
// whose excluded digits are listed in `excluded`.
struct RowCase {
    const char* name;
    const char* cells;
    std::array<const char*, 9> excluded;
    // Expected return value; in the table below it is false only for the row that overflows, since
    // a row with no filling at all still succeeds.
    bool result;
    // On overflow this stays at kPatternCapacity: the patterns stored before the stop are kept and
    // counted.
    int patternCount;
    // Compared as a prefix of what was stored, so it may be shorter than patternCount; left empty,
    // no pattern is compared.
    std::vector<RowDigits> firstPatterns;
    bool overflowMessage;
};

// Exclusion flags are only added, never cleared, so the row should be fresh. `cells` needs nine
// characters, because all nine positions are read.
void SetRow(Board& board, int row, const RowCase& rowCase) {
    for (int c = 0; c < 9; ++c) {
        Cell& cell = board.cells[9 * row + c];
        const char ch = rowCase.cells[c];
        cell.given = ch != '.';
        cell.value = ch == '.' ? 0 : ch - '0';
        // A null entry excludes nothing. Entries left out of the initializer are null too, so
        // {"5"} sets a flag on the first cell alone.
        for (const char* d = rowCase.excluded[c]; d != nullptr && *d != 0; ++d) Exclude(cell, *d - '0');
    }
}

// Keep the row with exactly 2500 fillings last: the ordering test below fetches it with back().
const std::vector<RowCase>& RowCases() {
    static const std::vector<RowCase> cases = {
        {"nine distinct givens", "534678912", {}, true, 1, {{5, 3, 4, 6, 7, 8, 9, 1, 2}}, false},
        {"a given digit twice", "534678915", {}, true, 0, {}, false},
        {"one open cell takes the missing digit",
         "53467891.",
         {},
         true,
         1,
         {{5, 3, 4, 6, 7, 8, 9, 1, 2}},
         false},
        {"the missing digit excluded",
         "53467891.",
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "2"},
         true,
         0,
         {},
         false},
        {"an open cell with every digit excluded",
         "5346789..",
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "123456789", nullptr},
         true,
         0,
         {},
         false},
        {"two open cells, both orders",
         "5346789..",
         {},
         true,
         2,
         {{5, 3, 4, 6, 7, 8, 9, 1, 2}, {5, 3, 4, 6, 7, 8, 9, 2, 1}},
         false},
        {"a given digit is used whatever its own flags say",
         "53467891.",
         {"5"},
         true,
         1,
         {{5, 3, 4, 6, 7, 8, 9, 1, 2}},
         false},
        {"nine open cells overflow at the 2501st filling",
         ".........",
         {},
         false,
         kPatternCapacity,
         {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 9, 8}, {1, 2, 3, 4, 5, 6, 8, 7, 9}},
         true},
        {"exactly 2500 fillings fit",
         ".........",
         {"156789", "12", "1235678", "469", nullptr, "3", "45789", "2357", "148"},
         true,
         kPatternCapacity,
         {},
         false},
    };
    return cases;
}

TEST(RowPatterns, CasesThatDefineTheGeneration) {
    for (const RowCase& rowCase : RowCases()) {
        SCOPED_TRACE(rowCase.name);
        // A new pair for each case keeps flags and messages of one row from reaching the next.
        SearchPair pair("row_cases");
        SetRow(pair.board, 4, rowCase);
        EXPECT_EQ(pair.fast->GenerateRowPatterns(4, 0), rowCase.result);
        // Must hold before the loop below, which indexes the stored patterns; a smaller count
        // would leave it comparing entries this row never produced.
        ASSERT_EQ(pair.fast->patternCount, rowCase.patternCount);
        for (std::size_t i = 0; i < rowCase.firstPatterns.size(); ++i) {
            EXPECT_EQ(pair.fast->patterns[4][i], rowCase.firstPatterns[i]) << "pattern " << i;
        }
        const std::vector<std::string> overflow{std::string(msg::kPatternOverflow)};
        // The whole list is compared, so an overflow has to be reported exactly once and the other
        // rows must show no message.
        EXPECT_EQ(pair.fastView.messages, rowCase.overflowMessage ? overflow : std::vector<std::string>{});
    }
}

TEST(RowPatterns, PatternsAreAscendingAndUseEachDigitOnce) {
    SearchPair pair("row_order");
    SetRow(pair.board, 0, RowCases().back());  // the row with 2500 fillings
    ASSERT_TRUE(pair.fast->GenerateRowPatterns(0, 0));
    for (int i = 0; i < pair.fast->patternCount; ++i) {
        // IsRowComplete takes a row index, not a pattern, so each pattern is copied into work row
        // 1, which is not the row being generated.
        pair.fast->rowWork[1] = pair.fast->patterns[0][i];
        EXPECT_TRUE(pair.fast->IsRowComplete(1)) << "pattern " << i;
        if (i > 0) {
            // Strictly less rules out duplicates as well as disorder: 534678912 must come before
            // 534678921, and neither may appear twice.
            EXPECT_LT(pair.fast->patterns[0][i - 1], pair.fast->patterns[0][i]) << "pattern " << i;
        }
    }
}

TEST(RowPatterns, GivenValueOutsideTheDigitsLeavesNoPattern) {
    for (const std::int32_t value : {0, 10, -3}) {
        SearchPair pair("row_bad_given");
        pair.board.cells[0].given = 1;
        pair.board.cells[0].value = value;
        // A bad given is no error: generation succeeds and simply stores nothing.
        EXPECT_TRUE(pair.fast->GenerateRowPatterns(0, 0));
        EXPECT_EQ(pair.fast->patternCount, 0) << "given value " << value;
    }
}

TEST(RowPatterns, OpenCellHoldingAValueIsFilledFromItsCandidates) {
    SearchPair pair("row_open_value");
    // SetRow reads only the cells and the exclusions, so the expected results in this case are
    // placeholders.
    SetRow(pair.board, 2, {"", "53467891.", {}, true, 0, {}, false});
    // The givens leave only 2 for this cell, while 7 already stands in the fifth one. Had the
    // stored 7 been used, the row would repeat a digit and give no pattern.
    pair.board.cells[9 * 2 + 8].value = 7;  // not given: its value is not read
    ASSERT_TRUE(pair.fast->GenerateRowPatterns(2, 0));
    ASSERT_EQ(pair.fast->patternCount, 1);
    EXPECT_EQ(pair.fast->patterns[2][0][8], 2);
}

TEST(RowPatterns, PositionPastTheRowIsAnArrayError) {
    SearchPair pair("row_position");
    // Columns run from 0 to 8, so 9 is the first position outside the row. Overflow returns false
    // as well; the message tells the two apart.
    EXPECT_FALSE(pair.fast->GenerateRowPatterns(0, 9));
    EXPECT_EQ(pair.fastView.messages, std::vector<std::string>{std::string(msg::kArrayError)});
    EXPECT_EQ(pair.fast->patternCount, 0);
}

// Random rows (givens, repeated givens, candidate flags of every density) and
// random starting positions with random digits left of them: the fast walk
// must store what the naive enumeration stores, stop where it stops, show
// what it shows and leave the work row as it leaves it.
TEST(RowPatterns, SameAsNaiveEnumerationOnRandomRows) {
    // The fixed seed repeats the same sequence on each run, so a trial number from a failure can
    // be replayed.
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        SearchPair pair("row_random");
        const int row = trial % 9;
        const int givenPercent = std::uniform_int_distribution<int>(0, 50)(random);
        // At 45 percent a cell keeps about five candidates on average, at 90 percent about one.
        const int excludedPercent = std::uniform_int_distribution<int>(45, 90)(random);
        for (int c = 0; c < 9; ++c) {
            Cell& cell = pair.board.cells[9 * row + c];
            cell.given = std::uniform_int_distribution<int>(0, 99)(random) < givenPercent;
            // Givens are drawn from 1 to 9 without regard to repeats; an open cell may hold a
            // leftover value from 0 to 9.
            cell.value = std::uniform_int_distribution<int>(cell.given ? 1 : 0, 9)(random);
            for (int d = 1; d <= 9; ++d) {
                if (std::uniform_int_distribution<int>(0, 99)(random) < excludedPercent) Exclude(cell, d);
            }
        }
        // Has to follow the cell setup, which wrote to pair.board alone; both searches must start
        // from the same cells.
        pair.SyncBoards();
        // Every fourth trial may start inside the row; the others start at column 0.
        const int position = trial % 4 == 0 ? std::uniform_int_distribution<int>(0, 8)(random) : 0;
        for (int c = 0; c < 9; ++c) {
            const std::int32_t v = std::uniform_int_distribution<int>(0, 9)(random);
            // Both sides get the same digits, since the work rows are compared at the end and a
            // differing start would show up as a false mismatch.
            pair.fast->rowWork[row][c] = v;
            pair.naive->rowWork[row][c] = v;
        }
        const bool fastResult = pair.fast->GenerateRowPatterns(row, position);
        const bool naiveResult = pair.naive->GenerateRowPatterns(row, position);
        ASSERT_EQ(fastResult, naiveResult);
        ASSERT_EQ(pair.fast->patternCount, pair.naive->patternCount);
        // Compares the whole tables, not just the first patternCount entries, so a stray write
        // elsewhere also fails.
        EXPECT_EQ(pair.fast->patterns, pair.naive->patterns);
        EXPECT_EQ(pair.fast->rowWork, pair.naive->rowWork);
        EXPECT_EQ(pair.fastView.messages, pair.naiveView.messages);
        EXPECT_EQ(pair.fastView.fingerprint, pair.naiveView.fingerprint);
    }
}

}  // namespace
}  // namespace vexa
