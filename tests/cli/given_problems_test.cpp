// A puzzle's givens stand, and GivenProblems says nothing, exactly when
// every value lies in 0..9 and no digit stands twice in a row, column or
// box; the quick check that clears most puzzles must agree with a plain
// count on every kind of puzzle, the last cell's included.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "cli/given_warnings.h"

namespace vexa::cli {
namespace {

// The plain count: each unit's digits, cell by cell.
bool StandsByCount(const Puzzle& puzzle) {
    std::array<std::array<int, 10>, 27> counts{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int value = puzzle[static_cast<std::size_t>(cell)];
        if (value < 0 || value > 9) return false;
        if (value == 0) continue;
        const int row = cell / 9;
        const int column = cell % 9;
        const int box = 3 * (row / 3) + column / 3;
        for (const int unit : {row, 9 + column, 18 + box}) {
            if (++counts[static_cast<std::size_t>(unit)][static_cast<std::size_t>(value)] > 1) return false;
        }
    }
    return true;
}

Puzzle FromText(const std::string& text) {
    Puzzle puzzle{};
    for (std::size_t i = 0; i < puzzle.size(); ++i)
        puzzle[i] = static_cast<std::int8_t>(text[i] == '.' ? 0 : text[i] - '0');
    return puzzle;
}

TEST(GivenProblems, NoneExactlyWhenTheGivensStand) {
    const std::string empty(81, '.');
    const std::string solved =
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    std::string lastCellRepeatsInRow = empty;  // cells 72 and 80
    lastCellRepeatsInRow[72] = lastCellRepeatsInRow[80] = '9';
    std::string lastCellRepeatsInColumn = empty;  // cells 8 and 80
    lastCellRepeatsInColumn[8] = lastCellRepeatsInColumn[80] = '1';
    std::string lastCellRepeatsInBox = empty;  // cells 60 and 80
    lastCellRepeatsInBox[60] = lastCellRepeatsInBox[80] = '4';
    std::string sixteenCellsApart = empty;  // cells 15 and 16: the same row, two vector steps
    sixteenCellsApart[15] = sixteenCellsApart[16] = '7';
    std::string sameDigitApart = empty;  // no unit in common
    sameDigitApart[0] = sameDigitApart[40] = sameDigitApart[80] = '5';

    struct Case {
        const char* name;
        Puzzle puzzle;
        bool stands;
    };
    Puzzle lastCellOutside = FromText(empty);
    lastCellOutside[80] = 10;
    Puzzle negative = FromText(solved);
    negative[33] = -1;
    Puzzle lowHalfIsADigit = FromText(empty);  // 17 is 16 + 1, and stands beside no 1 here
    lowHalfIsADigit[40] = 17;
    const Case cases[] = {
        {"empty", FromText(empty), true},
        {"solved", FromText(solved), true},
        {"same digit in no common unit", FromText(sameDigitApart), true},
        {"last cell repeats in its row", FromText(lastCellRepeatsInRow), false},
        {"last cell repeats in its column", FromText(lastCellRepeatsInColumn), false},
        {"last cell repeats in its box", FromText(lastCellRepeatsInBox), false},
        {"repeat across two vector steps", FromText(sixteenCellsApart), false},
        {"last cell outside 0..9", lastCellOutside, false},
        {"negative value", negative, false},
        {"a value whose low half is a digit", lowHalfIsADigit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(StandsByCount(c.puzzle), c.stands);  // the fixture itself
        EXPECT_EQ(GivenProblems(c.puzzle).empty(), c.stands);
    }
}

TEST(GivenProblems, AgreesWithAPlainCountOnRandomPuzzles) {
    std::mt19937 random(23);
    int standing = 0;
    for (int n = 0; n < 20000; ++n) {
        Puzzle puzzle{};
        // From a few givens (most stand) to many (most repeat), now and then
        // a byte outside 0..9.
        const int givens = std::uniform_int_distribution<int>(1, 30)(random);
        for (int g = 0; g < givens; ++g) {
            const auto cell = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 80)(random));
            puzzle[cell] = static_cast<std::int8_t>(std::uniform_int_distribution<int>(1, 9)(random));
        }
        if (n % 50 == 7) {
            puzzle[static_cast<std::size_t>(n % 81)] =
                static_cast<std::int8_t>(std::uniform_int_distribution<int>(-128, 127)(random));
        }
        const bool stands = StandsByCount(puzzle);
        standing += stands ? 1 : 0;
        ASSERT_EQ(GivenProblems(puzzle).empty(), stands) << "puzzle " << n;
    }
    // Both kinds were met in number.
    EXPECT_GT(standing, 2000);
    EXPECT_LT(standing, 18000);
}

}  // namespace
}  // namespace vexa::cli
