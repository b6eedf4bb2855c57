// Whatever a user puts into a box (thousands of characters, long digit
// runs, signs, non-ASCII, control characters) through 解 析 開 始 (Enter's
// checks of the same texts are in enter_test.cpp): the number read is the
// one the rules give, the right message names the problem, the focus lands
// on the box with its whole text selected, and the text stays as typed.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include "dialog_fixture.h"
#include "presentation/message_texts.h"
#include "support/boards.h"

namespace vexa::testing {
namespace {

using namespace ui;
using namespace Qt::StringLiterals;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
QString Repeat(const QString& text, int times) { return text.repeated(times); }
QString Digit(int k) { return QString(QChar(kSolvedGrid[static_cast<std::size_t>(k)])); }

constexpr int kBox = 40;        // the box under test, in the grid's middle
constexpr int kOtherEmpty = 0;  // the only other cell left open

const QChar kNul(0);

// --- through 解 析 開 始 --------------------------------------------------------

struct PressCase {
    const char* name;
    QString text;
    std::int32_t reads;  // the number of its first five characters, as atoi takes it
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class TypedTextPressTest : public DialogTest, public ::testing::WithParamInterface<PressCase> {};

// A solved grid with two boxes open: kBox holding the text, kOtherEmpty
// empty. A text that reads as 0 leaves two naked singles, both filled; one
// that reads as a digit is that cell's given (shown as the digit) and the
// other cell is filled; any other number stops the press on that box.
TEST_P(TypedTextPressTest, ReadsTheFirstFiveCharactersAndStopsOnlyOutsideZeroToNine) {
    const PressCase& c = GetParam();
    for (int k = 0; k < 81; ++k) Cell(k).setText(Digit(k));
    Cell(kOtherEmpty).clear();
    Cell(kBox).setText(c.text);
    Click(dialog->analyseButton());

    const Board& board = dialog->engine().board();
    EXPECT_EQ(board.cells[kBox].value, c.reads ? c.reads : kSolvedGrid[kBox] - '0');
    if (c.reads < 0 || c.reads > 9) {
        EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kOutOfRange)});
        EXPECT_EQ(Focus(), &Cell(kBox));
        EXPECT_EQ(Cell(kBox).text(), c.text);
        EXPECT_EQ(Cell(kBox).selectedText(), c.text);
        EXPECT_EQ(Cell(kOtherEmpty).text(), QString());
        EXPECT_EQ(SolveLevel().text(), "0");
        return;
    }
    EXPECT_TRUE(user.seen.empty());
    EXPECT_EQ(Cell(kBox).text(), c.reads ? QString::number(c.reads) : Digit(kBox));
    EXPECT_EQ(board.cells[kBox].found, c.reads ? 0 : 1);
    EXPECT_EQ(Cell(kOtherEmpty).text(), Digit(kOtherEmpty));
    EXPECT_EQ(SolveLevel().text(), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTextPressTest,
    ::testing::Values(PressCase{"ThousandsOfDigits", Repeat("1", 5000), 11111},
                      PressCase{"LongRunOfNines", Repeat("9", 3000), 99999},
                      PressCase{"NegativeLongRun", "-" + Repeat("9", 3000), -9999},
                      PressCase{"SpacesThenLongRun", "  " + Repeat("5", 3000), 555},
                      PressCase{"ZerosThenDigitWithinFive", "00007" + Repeat("0", 2000), 7},
                      PressCase{"ZerosPastFiveCharacters", "000007", 0},
                      PressCase{"FourSpacesThenDigit", "    7" + Repeat("x", 4000), 7},
                      PressCase{"FiveSpacesThenDigit", "     7", 0},
                      PressCase{"ControlSpacesThenDigit", "\t\n\r\v7", 7}, PressCase{"PlusSign", "+7", 7},
                      PressCase{"TwoSigns", "+-7", 0}, PressCase{"LoneMinus", "-", 0},
                      PressCase{"MinusZero", "-0", 0},
                      PressCase{"DigitThenThousandsOfKana", "7" + Repeat("あ", 3000), 7},
                      PressCase{"KanjiThenDigit", "数独数独7", 0}, PressCase{"FullWidthDigit", "７", 7},
                      PressCase{"ArabicIndicDigit", "٧", 0}, PressCase{"DigitOutsideTheBasicPlane", "𝟕", 0},
                      PressCase{"NoBreakSpaceThenDigit", "\u00a07", 0},
                      PressCase{"IdeographicSpaceThenDigit", "\u30007", 0},
                      // A format character is dropped as it enters the box.
                      PressCase{"RightToLeftMarkThenDigit", "\u200f7", 7},
                      PressCase{"CombiningAccentOnDigit", "7\u0301", 7},
                      PressCase{"ControlCharacterFirst", QChar(1) + QString("7"), 0},
                      PressCase{"NulFirst", kNul + QString("7"), 0},
                      PressCase{"DigitThenNul", "7" + QString(kNul) + "8", 7},
                      PressCase{"ThousandsOfNuls", QString(4000, kNul), 0}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// --- typed key by key -----------------------------------------------------------

// Thousands of digits typed key by key are all kept, and both the analysis
// and Enter point at the box with all of them selected.
TEST_F(DialogTest, ThousandsOfTypedDigitsAreKeptAndRefusedByPressAndEnter) {
    const QString typed = Repeat("3", 2000);
    Type(kBox, typed);
    ASSERT_EQ(Cell(kBox).text(), typed);

    Click(dialog->analyseButton());
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kOutOfRange)});
    EXPECT_EQ(Focus(), &Cell(kBox));
    EXPECT_EQ(Cell(kBox).selectedText(), typed);

    for (int k = 0; k < 81; ++k) {
        if (k != kBox) Cell(k).setText("0");
    }
    Cell(80).setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kOutOfRange)});
    EXPECT_EQ(Focus(), &Cell(kBox));
    EXPECT_EQ(Cell(kBox).selectedText(), typed);
    EXPECT_TRUE(dialog->isVisible());
}

// --- full-width digits --------------------------------------------------------

// The ways text reaches a box from the user (setText aside).
using Entry = void (*)(QLineEdit& box, const QString& text);

// Keys whose text is the character, as a keyboard in full-width mode sends them.
void KeyByKey(QLineEdit& box, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&box, &press);
        QApplication::sendEvent(&box, &release);
    }
}

// An input method composing the text, then committing it.
void InputMethod(QLineEdit& box, const QString& text) {
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(&box, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&box, &commit);
}

// Ctrl+V over the box's selected text, with text that is no puzzle: the
// box's own paste.
void PasteOverSelection(QLineEdit& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box.setText("0");
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

struct FullWidthCase {
    const char* name;
    Entry entry;
    QString text;
    QString shown;
};

void PrintTo(const FullWidthCase& c, std::ostream* out) { *out << c.name; }

class FullWidthDigitTest : public DialogTest, public ::testing::WithParamInterface<FullWidthCase> {};

// The box shows, copies and hands the analysis the ASCII digit; the cursor
// stays after the text entered, and other full-width characters stay.
TEST_P(FullWidthDigitTest, BecomesTheAsciiDigitAsItEntersTheBox) {
    const FullWidthCase& c = GetParam();
    QLineEdit& box = Cell(kBox);
    box.setFocus(Qt::OtherFocusReason);
    c.entry(box, c.text);

    EXPECT_EQ(box.text(), c.shown);
    EXPECT_EQ(box.cursorPosition(), c.shown.size());
    EXPECT_TRUE(user.seen.empty());
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FullWidthDigitTest,
    ::testing::Values(FullWidthCase{"KeyByKey", KeyByKey, "７", "7"},
                      FullWidthCase{"KeyByKeyAmongFullWidthLetters", KeyByKey, "Ａ１ｂ２", "Ａ1ｂ2"},
                      FullWidthCase{"InputMethod", InputMethod, "９", "9"},
                      FullWidthCase{"InputMethodAllTen", InputMethod, "０１２３４５６７８９", "0123456789"},
                      FullWidthCase{"InputMethodWithKanji", InputMethod, "数独５", "数独5"},
                      FullWidthCase{"PasteOverSelection", PasteOverSelection, "８", "8"},
                      FullWidthCase{"PasteOverSelectionAmongOtherText", PasteOverSelection, "＋３ｘ",
                                    "＋3ｘ"}),
    [](const ::testing::TestParamInfo<FullWidthCase>& info) { return std::string(info.param.name); });

// Typed into the middle of a box's text, a full-width digit becomes ASCII
// where it was typed, and typing goes on from there.
TEST_F(DialogTest, AFullWidthDigitTypedMidTextKeepsTheCursorWhereItWas) {
    Type(kBox, "12");
    Cell(kBox).setCursorPosition(1);
    KeyByKey(Cell(kBox), "５");
    EXPECT_EQ(Cell(kBox).text(), "152");
    EXPECT_EQ(Cell(kBox).cursorPosition(), 2);
    QTest::keyClicks(&Cell(kBox), "x");
    EXPECT_EQ(Cell(kBox).text(), "15x2");
}

// --- invisible format characters ----------------------------------------------

struct FormatCharacterCase {
    const char* name;
    Entry entry;
    QString text;
    QString shown;
};

void PrintTo(const FormatCharacterCase& c, std::ostream* out) { *out << c.name; }

class FormatCharacterTest : public DialogTest, public ::testing::WithParamInterface<FormatCharacterCase> {};

// Characters of category Cf draw nothing, yet a digit behind one would read
// as no number: they are dropped as they enter the box, so that the box
// holds what it shows. The cursor stays after the text entered, and the
// grid copied from the box (as the analysis reads it) has the digit.
TEST_P(FormatCharacterTest, IsDroppedAsItEntersTheBox) {
    const FormatCharacterCase& c = GetParam();
    QLineEdit& box = Cell(kBox);
    box.setFocus(Qt::OtherFocusReason);
    c.entry(box, c.text);

    EXPECT_EQ(box.text(), c.shown);
    EXPECT_EQ(box.cursorPosition(), c.shown.size());
    box.deselect();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);  // no selection: the grid
    const QString line = QGuiApplication::clipboard()->text();
    ASSERT_EQ(line.size(), 81);
    const bool digit = c.shown.size() == 1 && c.shown[0] >= '1' && c.shown[0] <= '9';
    EXPECT_EQ(line[kBox], digit ? c.shown[0] : QChar('.'));
    EXPECT_TRUE(user.seen.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FormatCharacterTest,
    ::testing::Values(
        FormatCharacterCase{"ZeroWidthSpaceKeyByKey", KeyByKey, u"\u200b5"_s, "5"},
        FormatCharacterCase{"LeftToRightMarkAfterDigitKeyByKey", KeyByKey, u"5\u200e"_s, "5"},
        FormatCharacterCase{"ByteOrderMarkByInputMethod", InputMethod, u"\ufeff7"_s, "7"},
        FormatCharacterCase{"WordJoinersAroundDigitByInputMethod", InputMethod, u"\u20603\u2060"_s, "3"},
        FormatCharacterCase{"SoftHyphenPasted", PasteOverSelection, u"\u00ad8"_s, "8"},
        FormatCharacterCase{"RightToLeftMarkAndJoinerPasted", PasteOverSelection, u"\u200f\u200d9"_s, "9"},
        FormatCharacterCase{"ArabicLetterMarkPasted", PasteOverSelection, u"\u061c4"_s, "4"},
        FormatCharacterCase{"LanguageTagOutsideTheBasicPlanePasted", PasteOverSelection,
                            u"\U000E0001\U000E00416"_s, "6"},
        FormatCharacterCase{"BeforeAFullWidthDigit", InputMethod, u"\u200b５"_s, "5"},
        FormatCharacterCase{"NothingElse", KeyByKey, u"\u200b\u200c\u200d"_s, ""},
        // Other characters stay, invisible ones of other categories too.
        FormatCharacterCase{"AmongOtherText", PasteOverSelection, u"Ａ\u200b\u00a02x"_s, u"Ａ\u00a02x"_s}),
    [](const ::testing::TestParamInfo<FormatCharacterCase>& info) { return std::string(info.param.name); });

// Typed into the middle of a box's text, a format character leaves the text
// and the cursor as they were, and typing goes on from there.
TEST_F(DialogTest, AFormatCharacterTypedMidTextKeepsTheCursorWhereItWas) {
    Type(kBox, "12");
    Cell(kBox).setCursorPosition(1);
    KeyByKey(Cell(kBox), u"\u200b"_s);
    EXPECT_EQ(Cell(kBox).text(), "12");
    EXPECT_EQ(Cell(kBox).cursorPosition(), 1);
    InputMethod(Cell(kBox), u"\u2060５\u200b"_s);
    EXPECT_EQ(Cell(kBox).text(), "152");
    EXPECT_EQ(Cell(kBox).cursorPosition(), 2);
    QTest::keyClicks(&Cell(kBox), "x");
    EXPECT_EQ(Cell(kBox).text(), "15x2");
}

}  // namespace
}  // namespace vexa::testing
