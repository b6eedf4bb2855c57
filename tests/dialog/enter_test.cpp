// Ending the dialog: Enter validates every box first, whatever text it
// holds; Esc, the close box and キャンセル end it at once; Enter on a push
// button presses that button.
#include <QSignalSpy>
#include <limits>

#include "dialog_fixture.h"
#include "presentation/message_texts.h"

namespace vexa::testing {
namespace {

using namespace ui;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
QString Repeat(const QString& text, int times) { return text.repeated(times); }

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
const QChar kNul(0);
const QString k63Spaces(63, QChar(' '));

struct EnterCase {
    const char* name;
    std::vector<std::pair<int, QString>> boxes;  // box (see DialogTest::Box) and text; all other cells "0"
    std::string_view message;                    // empty: every box passes and the dialog ends
    int refusedBox = -1;                         // with a message: the box that gets the focus
    std::vector<std::int32_t> stored = {};       // with no message: the value each of `boxes` gave
};

void PrintTo(const EnterCase& c, std::ostream* out) { *out << c.name; }

class EnterTest : public DialogTest, public ::testing::WithParamInterface<EnterCase> {};

// A text as a box shows it once set: full-width digits become the ASCII
// ones as they enter (see typed_text_test.cpp), everything else stays.
QString AsTheBoxShowsIt(QString text) {
    for (QChar& ch : text) {
        if (ch >= QChar(0xFF10) && ch <= QChar(0xFF19)) ch = QChar('0' + (ch.unicode() - 0xFF10));
    }
    return text;
}

std::int32_t StoredValue(const Board& board, int box) {
    if (box == kSolveLevelBox) return board.solveLevel;
    if (box == kProblemLevelBox) return board.problemLevel;
    return board.cells[box].value;
}

// Enter scans each box as "%d" does, over its first 63 characters, and
// stores it; a cell's number must be 0 to 9, the levels have no range. The
// first box that fails is refused: its message, the focus on it with its
// whole text selected, the text left as typed, and the dialog stays.
TEST_P(EnterTest, ValidatesEveryBoxBeforeEnding) {
    const EnterCase& c = GetParam();
    FillAll("0");
    for (const auto& [box, text] : c.boxes) Box(box).setText(text);
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    Cell(80).setFocus();
    PressKey(Qt::Key_Return);

    if (c.message.empty()) {
        EXPECT_TRUE(user.seen.empty());
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_FALSE(dialog->isVisible());
        ASSERT_EQ(c.stored.size(), c.boxes.size()) << "a stored value for each box of the case";
        const Board& board = dialog->engine().board();
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(StoredValue(board, c.boxes[i].first), c.stored[i]) << "box " << c.boxes[i].first;
        }
        return;
    }
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].text, Utf8(c.message));
    EXPECT_EQ(user.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    QLineEdit* refused = &Box(c.refusedBox);
    EXPECT_EQ(Focus(), refused);
    for (const auto& [box, text] : c.boxes) {
        if (box == c.refusedBox) {
            EXPECT_EQ(refused->text(), AsTheBoxShowsIt(text)) << "the text as typed";
        }
    }
    EXPECT_EQ(refused->selectedText(), refused->text());
}

// Which boxes are checked, in what order, and what each may hold.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EnterTest,
    ::testing::Values(
        EnterCase{"AllDigits", {{0, "9"}, {40, "5"}}, {}, -1, {9, 5}},
        EnterCase{"ScanSkipsSpaceSignAndTail", {{0, " 7"}, {1, "+7"}, {2, "7x"}}, {}, -1, {7, 7, 7}},
        EnterCase{
            "LevelsHaveNoRange", {{kSolveLevelBox, "-5"}, {kProblemLevelBox, "1234"}}, {}, -1, {-5, 1234}},
        EnterCase{"EmptyBox", {{5, ""}}, msg::kNotAnInteger, 5},
        EnterCase{"LetterFirst", {{10, "x7"}}, msg::kNotAnInteger, 10},
        EnterCase{"FullWidthSeventy", {{11, "７０"}}, msg::kOutOfRange, 11},
        EnterCase{"Ten", {{20, "10"}}, msg::kOutOfRange, 20},
        EnterCase{"MinusOne", {{21, "-1"}}, msg::kOutOfRange, 21},
        EnterCase{"FirstFailingBoxOnly", {{30, "abc"}, {31, "10"}}, msg::kNotAnInteger, 30},
        EnterCase{"SolveLevelNotANumber", {{kSolveLevelBox, "abc"}}, msg::kNotAnInteger, kSolveLevelBox},
        EnterCase{"ProblemLevelEmpty", {{kProblemLevelBox, ""}}, msg::kNotAnInteger, kProblemLevelBox}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

// Whatever a user may type or paste: thousands of characters, runs too long
// for 32 bits (which must never wrap into 0..9: they are out of range, not
// a digit), control characters, characters outside the basic plane.
INSTANTIATE_TEST_SUITE_P(
    TypedTexts, EnterTest,
    ::testing::Values(EnterCase{"ThousandsOfDigits", {{40, Repeat("1", 5000)}}, msg::kOutOfRange, 40},
                      EnterCase{"WrapsTo7In32Bits", {{40, "4294967303"}}, msg::kOutOfRange, 40},
                      EnterCase{"NegativeWrapsTo7In32Bits", {{40, "-4294967289"}}, msg::kOutOfRange, 40},
                      EnterCase{"WrapsTo7In64Bits", {{40, "18446744073709551623"}}, msg::kOutOfRange, 40},
                      EnterCase{"NegativeLongRun", {{40, "-" + Repeat("9", 3000)}}, msg::kOutOfRange, 40},
                      EnterCase{"DigitAt63rdCharacter", {{40, k63Spaces.chopped(1) + "7"}}, {}, -1, {7}},
                      EnterCase{"DigitAt64thCharacter", {{40, k63Spaces + "7"}}, msg::kNotAnInteger, 40},
                      EnterCase{"ZerosPast63Characters", {{40, Repeat("0", 63) + "7"}}, {}, -1, {0}},
                      EnterCase{"ThousandsOfLetters", {{40, Repeat("x", 5000)}}, msg::kNotAnInteger, 40},
                      EnterCase{"DigitThenThousandsOfKana", {{40, "7" + Repeat("あ", 3000)}}, {}, -1, {7}},
                      EnterCase{"ControlSpacesThenDigit", {{40, "\t\n\r\v\f7"}}, {}, -1, {7}},
                      EnterCase{"ControlCharacterFirst", {{40, "\x1b[7m"}}, msg::kNotAnInteger, 40},
                      EnterCase{"NulFirst", {{40, kNul + QString("7")}}, msg::kNotAnInteger, 40},
                      EnterCase{"DigitOutsideTheBasicPlane", {{40, "𝟕"}}, msg::kNotAnInteger, 40},
                      EnterCase{"TwoSigns", {{40, "+-7"}}, msg::kNotAnInteger, 40},
                      EnterCase{"MinusZero", {{40, "-0"}}, {}, -1, {0}},
                      EnterCase{"CombiningAccentOnDigit", {{40, "7\u0301"}}, {}, -1, {7}},
                      EnterCase{"LastCellThousandsOfDigits", {{80, Repeat("8", 4000)}}, msg::kOutOfRange, 80},
                      // The levels have no range: a run too long for 32 bits stays the
                      // largest number rather than wrapping.
                      EnterCase{
                          "LevelThousandsOfDigits", {{kSolveLevelBox, Repeat("7", 4000)}}, {}, -1, {kIntMax}},
                      EnterCase{"LevelWrapsTo0In32Bits", {{kSolveLevelBox, "4294967296"}}, {}, -1, {kIntMax}},
                      EnterCase{"LevelThousandsOfLetters",
                                {{kSolveLevelBox, Repeat("レ", 4000)}},
                                msg::kNotAnInteger,
                                kSolveLevelBox}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, EnterKeepsTheValuesStoredBeforeTheFailingBox) {
    FillAll("0");
    Cell(3).setText("4");
    Cell(20).setText("10");
    Cell(30).setText("6");  // after the failing box: not read
    Cell(80).setFocus();
    PressKey(Qt::Key_Enter);
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kOutOfRange)});
    const Board& board = dialog->engine().board();
    EXPECT_EQ(board.cells[3].value, 4);
    EXPECT_EQ(board.cells[20].value, 10);  // stored, then refused
    EXPECT_EQ(board.cells[30].value, 0);
}

TEST_F(DialogTest, NoButtonIsDefaultWhereverTheFocusIs) {
    for (QWidget* focus :
         {static_cast<QWidget*>(dialog->cancelButton()), static_cast<QWidget*>(&Cell(0)),
          static_cast<QWidget*>(dialog->loadButton()), static_cast<QWidget*>(&SolveLevel())}) {
        focus->setFocus();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        }
    }
}

TEST_F(DialogTest, EnterRightAfterStartPressesCancel) {
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    ASSERT_EQ(Focus(), dialog->cancelButton());
    PressKey(Qt::Key_Return);  // the boxes are empty: their check would refuse them
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(user.seen.empty());
}

TEST_F(DialogTest, EnterOnAPushButtonPressesIt) {
    Type(0, "5");
    dialog->clearButton()->setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Cell(0).text(), QString());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(user.seen.empty());
}

TEST_F(DialogTest, EscCloseBoxAndCancelEndAtOnceWithoutChecking) {
    for (const char* way : {"esc", "close", "cancel"}) {
        dialog->show();
        Type(0, "not a number");
        QSignalSpy rejected(dialog.get(), &QDialog::rejected);
        if (std::string_view(way) == "esc") {
            Cell(0).setFocus();
            PressKey(Qt::Key_Escape);
        } else if (std::string_view(way) == "close") {
            dialog->close();
        } else {
            Click(dialog->cancelButton());
        }
        EXPECT_EQ(rejected.count(), 1) << way;
        EXPECT_FALSE(dialog->isVisible()) << way;
        EXPECT_TRUE(user.seen.empty()) << way;
    }
}

}  // namespace
}  // namespace vexa::testing
