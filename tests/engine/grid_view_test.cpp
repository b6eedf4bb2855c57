// The toolkit-free side of the dialog: box texts to numbers and back, and
// the colours a cell box is painted in.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "presentation/box_text.h"
#include "presentation/colour_rule.h"
#include "presentation/grid_transfer.h"
#include "support/fake_view.h"

namespace vexa {
namespace {

TEST(ReadCellNumberTest, AtoiOfTheFirstFiveCharacters) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"", 0},
        {"7", 7},
        {" 7", 7},
        {"7a", 7},
        {"a7", 0},
        {"-3", -3},
        {"+7", 7},
        {"10", 10},
        {"123456", 12345},
        {"     7", 0},
        {"    7", 7},
        {"\t7", 7},
        {"-", 0},
        {"--7", 0},
        // Full-width digits count as digits; a full-width space is no white space.
        {"７", 7},
        {"１２", 12},
        {"1２3", 123},
        {"－７", 0},
        {"\xE3\x80\x80"
         "7",
         0},
        {"９９９９９９", 99999},
        {"\xEF\xBC", 0},
        {"\xEF\xBC\x9A", 0},  // cut short; U+FF1A is '：'
        {"あいうえお7", 0},
        {"-9999", -9999},
        {"99999999", 99999},
        {"0", 0},
        {"9", 9},
        {"a", 0},
        {" ", 0},
        {"/", 0},
        {":", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadCellNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ReadCellNumber(std::string_view{}), 0);  // no storage behind an empty view
}

TEST(ScanIntegerTest, DataExchangeScanOfTheFirst63Characters) {
    struct Case {
        std::string text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"7", 7},
        {" 7", 7},
        {"+7", 7},
        {"7x", 7},
        {"10", 10},
        {"-1", -1},
        {"", std::nullopt},
        {"x7", std::nullopt},
        {"-", std::nullopt},
        {" ", std::nullopt},
        {"７", 7},
        {"＋７", std::nullopt},  // only ASCII signs
        {"１０ｘ", 10},
        {std::string(62, ' ') + "7", 7},
        {std::string(63, ' ') + "7", std::nullopt},  // the digit lies past the 63rd character
        {"99999999999999999999", INT_MAX},           // saturates: never a small in-range value
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(FormatIntTest, PrintsLikePercentD) {
    EXPECT_EQ(FormatInt(0).view(), "0");
    EXPECT_EQ(FormatInt(7).view(), "7");
    EXPECT_EQ(FormatInt(-3).view(), "-3");
    EXPECT_EQ(FormatInt(INT_MIN).view(), "-2147483648");
}

TEST(ShowGridTest, WritesNonZeroCellsAndAlwaysBothLevels) {
    testing::FakeView view;
    view.cellTexts[0] = "old";
    view.cellTexts[1] = "typed";
    view.solveLevelText = "";
    view.problemLevelText = "x";
    Board board;
    board.cells[0].value = 4;
    board.cells[2].value = -3;
    board.problemLevel = 2;
    ShowGrid(board, view);
    EXPECT_EQ(view.cellTexts[0], "4");
    EXPECT_EQ(view.cellTexts[1], "typed");  // value 0: the box keeps its text
    EXPECT_EQ(view.cellTexts[2], "-3");
    EXPECT_EQ(view.cellTextWrites, 2);  // never writes "0" into a cell box
    EXPECT_EQ(view.solveLevelText, "0");
    EXPECT_EQ(view.problemLevelText, "2");
}

TEST(ReadGridFromEditsTest, WritesEveryValueAndNothingElse) {
    testing::FakeView view;
    view.cellTexts[0] = "5";
    view.cellTexts[1] = "x";
    view.cellTexts[80] = "12";
    Board board;
    for (Cell& cell : board.cells) cell.value = 9;
    board.cells[3].found = 1;
    ReadGridFromEdits(board, view);
    EXPECT_EQ(board.cells[0].value, 5);
    EXPECT_EQ(board.cells[1].value, 0);
    EXPECT_EQ(board.cells[2].value, 0);
    EXPECT_EQ(board.cells[80].value, 12);
    EXPECT_EQ(board.cells[3].found, 1);
}

TEST(ColourRuleTest, TextFromFoundBackgroundFromGivenThenValue) {
    struct Case {
        std::uint8_t given, found;
        std::int32_t value;
        Rgb text, background;
    };
    const Case cases[] = {
        {0, 0, 0, kPlainText, kEmptyBackground},   {0, 0, 5, kPlainText, kFilledBackground},
        {0, 0, -3, kPlainText, kFilledBackground}, {1, 0, 5, kPlainText, kGivenBackground},
        {0, 1, 5, kFoundText, kFilledBackground},  // written by the singles rule, not yet read back
        {1, 1, 5, kFoundText, kGivenBackground},   // written earlier, read back as given
        {1, 0, 0, kPlainText, kGivenBackground},   // given decides, whatever the value
        {0, 1, 0, kFoundText, kEmptyBackground},
    };
    for (const Case& c : cases) {
        Cell cell;
        cell.given = c.given;
        cell.found = c.found;
        cell.value = c.value;
        const CellColours colours = ColoursFor(cell);
        EXPECT_EQ(colours.text, c.text) << int(c.given) << int(c.found) << c.value;
        EXPECT_EQ(colours.background, c.background) << int(c.given) << int(c.found) << c.value;
    }
    EXPECT_EQ(kGivenBackground, (Rgb{216, 249, 159}));
    EXPECT_EQ(kFilledBackground, (Rgb{191, 191, 249}));
    EXPECT_EQ(kFoundText, (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace vexa
