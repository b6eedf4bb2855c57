// Whole puzzles through the clipboard: Ctrl+V types the clipboard's puzzle
// into the boxes, Ctrl+C copies the grid as one line. A box with selected
// text keeps its own copy, and its own paste of text that is no puzzle.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include "dialog_fixture.h"
#include "presentation/message_texts.h"
#include "support/boards.h"

namespace vexa::testing {
namespace {

using namespace ui;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }

// `kLadderPuzzle` with its dots replaced by `marker`.
QString SampleWith(char marker) { return Utf8(kLadderPuzzle).replace(QChar('.'), QChar(marker)); }

// Where Ctrl+V is pressed; none of these has selected text.
using FocusPlace = QWidget* (*)(const MainDialog& dialog);
QWidget* CancelButton(const MainDialog& dialog) { return dialog.cancelButton(); }
QWidget* FirstCell(const MainDialog& dialog) { return dialog.cellBox(0); }
QWidget* MiddleCell(const MainDialog& dialog) { return dialog.cellBox(40); }
QWidget* SolveLevelBox(const MainDialog& dialog) { return dialog.solveLevelBox(); }
QWidget* AnalyseButton(const MainDialog& dialog) { return dialog.analyseButton(); }
QWidget* ClearButton(const MainDialog& dialog) { return dialog.clearButton(); }

// `kLadderPuzzle` with full-width digits (U+FF10..U+FF19), as a Japanese
// input method types them, and U+FF10 for its empty cells.
QString FullWidthSample() {
    QString text;
    for (const char ch : kLadderPuzzle) text += QChar(0xFF10 + (ch == '.' ? 0 : ch - '0'));
    return text;
}

struct PasteCase {
    const char* name;
    QString text;
    FocusPlace focus;
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class PasteTest : public DialogTest, public ::testing::WithParamInterface<PasteCase> {
   protected:
    void PressAt(FocusPlace place, Qt::Key key) {
        place(*dialog)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Focus(), key, Qt::ControlModifier);
    }
};

TEST_P(PasteTest, TypesTheClipboardsPuzzleIntoTheBoxesOnly) {
    const PasteCase& c = GetParam();
    Cell(0).setText("7");   // an empty cell of the puzzle: emptied
    Cell(17).setText("x");  // a given of the puzzle: replaced
    SolveLevel().setText("5");
    ProblemLevel().setText("6");
    Clipboard().setText(c.text);

    PressAt(c.focus, Qt::Key_V);

    EXPECT_TRUE(user.seen.empty());
    EXPECT_EQ(CellTexts(), PuzzleTexts(kLadderPuzzle));
    // Texts only, as if typed: no value, flag or level changes.
    for (const vexa::Cell& cell : dialog->engine().board().cells) {
        EXPECT_EQ(cell.value, 0);
        EXPECT_EQ(cell.given + cell.found, 0);
    }
    EXPECT_EQ(SolveLevel().text(), "5");
    EXPECT_EQ(ProblemLevel().text(), "6");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PasteTest,
    ::testing::Values(
        PasteCase{"LineOfDots", Utf8(kLadderPuzzle), CancelButton},
        PasteCase{"LineOfZerosInAnEmptyBox", SampleWith('0'), MiddleCell},
        PasteCase{"CaptionedLineOfUnderscoresInABoxWithText", "Puzzle 12 (hard)\n" + SampleWith('_') + "\n",
                  FirstCell},
        PasteCase{"NineLinesOfDashesInALevelBox",
                  "---------\r\n--------1\r\n-----2-3-\r\n--2---4--\r\n--3-5----\r\n--46----7\r\n"
                  "-5-1-----\r\n-8-----2-\r\n-9-76----\r\n",
                  SolveLevelBox},
        PasteCase{"BoxedGridOfStars",
                  "+-------+-------+-------+\n"
                  "| * * * | * * * | * * * |\n"
                  "| * * * | * * * | * * 1 |\n"
                  "| * * * | * * 2 | * 3 * |\n"
                  "+-------+-------+-------+\n"
                  "| * * 2 | * * * | 4 * * |\n"
                  "| * * 3 | * 5 * | * * * |\n"
                  "| * * 4 | 6 * * | * * 7 |\n"
                  "+-------+-------+-------+\n"
                  "| * 5 * | 1 * * | * * * |\n"
                  "| * 8 * | * * * | * 2 * |\n"
                  "| * 9 * | 7 6 * | * * * |\n"
                  "+-------+-------+-------+\n",
                  AnalyseButton},
        PasteCase{"CompactGridOfX",
                  "xxx|xxx|xxx\nxxx|xxx|xx1\nxxx|xx2|x3x\n---+---+---\nxx2|xxx|4xx\nxx3|x5x|xxx\n"
                  "xx4|6xx|xx7\n---+---+---\nx5x|1xx|xxx\nx8x|xxx|x2x\nx9x|76x|xxx\n",
                  ClearButton},
        PasteCase{"FullWidthDigits", FullWidthSample(), MiddleCell},
        // Only the text before the first puzzle counts.
        PasteCase{"FirstPuzzleBeforeBrokenText", "# one\n" + Utf8(kLadderPuzzle) + "\n12345678 # a note\n",
                  CancelButton}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, APastedPuzzleIsWhatTheNextAnalysisReads) {
    Clipboard().setText(Utf8(kLadderPuzzle));
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    Click(dialog->analyseButton());
    const Board& board = dialog->engine().board();
    for (int k = 0; k < 81; ++k) {
        const char ch = kLadderPuzzle[static_cast<std::size_t>(k)];
        EXPECT_EQ(board.cells[k].given, ch == '.' ? 0 : 1) << k;
    }
    EXPECT_TRUE(user.seen.empty());
}

TEST_F(DialogTest, ATextWithoutAPuzzleIsRefusedAndChangesNothing) {
    Cell(4).setText("8");
    for (const QString& text :
         {Utf8(kLadderPuzzle.substr(1)), SampleWith('0').replace(0, 1, "."), QString("hello")}) {
        Clipboard().setText(text);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(user.seen.size(), 1u) << text.toStdString();
        EXPECT_EQ(user.seen[0].text, Utf8(msg::kPasteNoPuzzle));
        EXPECT_EQ(user.seen[0].icon, QMessageBox::Warning);
        EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
        user.seen.clear();
        QStringList expected = PuzzleTexts(std::string(81, '.'));
        expected[4] = "8";
        EXPECT_EQ(CellTexts(), expected);
    }
}

TEST_F(DialogTest, ATextBrokenBeforeItsFirstPuzzleIsRefusedAndChangesNothing) {
    Cell(4).setText("8");
    const QString puzzle = Utf8(kLadderPuzzle);
    const QString texts[] = {
        "12345678\n" + puzzle,                                // a row of 8 cells
        puzzle + " # a note\n" + puzzle,                      // a note after the cells
        "Grid:\n123456789\n123456789\n\n" + puzzle,           // a grid cut short after 2 rows
        "From the sheet\n-----------\n\n" + puzzle,           // a border line away from any puzzle
        SampleWith('0').replace(40, 1, "x") + "\n" + puzzle,  // two kinds of empty cell
    };
    for (const QString& text : texts) {
        Clipboard().setText(text);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(user.seen.size(), 1u) << text.toStdString();
        EXPECT_EQ(user.seen[0].text, Utf8(msg::kPasteNoPuzzle));
        EXPECT_EQ(user.seen[0].icon, QMessageBox::Warning);
        user.seen.clear();
        QStringList expected = PuzzleTexts(std::string(81, '.'));
        expected[4] = "8";
        EXPECT_EQ(CellTexts(), expected) << text.toStdString();
    }
}

// After Tab or an arrow key a box's text is selected. A whole puzzle in the
// clipboard still goes to the grid, not into that box, by either paste key.
TEST_F(DialogTest, APuzzleIsPastedIntoTheGridOverABoxsSelectedText) {
    const struct {
        const char* name;
        QWidget* (*before)(const MainDialog&);  // Tab from here reaches the box
        int box;
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        QString text;
    } cases[] = {
        {"Ctrl+V, a line", [](const MainDialog& d) -> QWidget* { return d.cellBox(4); }, 5, Qt::Key_V,
         Qt::ControlModifier, Utf8(kLadderPuzzle)},
        {"Shift+Insert, nine lines", [](const MainDialog& d) -> QWidget* { return d.cellBox(4); }, 5,
         Qt::Key_Insert, Qt::ShiftModifier,
         "Puzzle 12\n" + SampleWith('0').replace(QRegularExpression("(.{9})"), "\\1\n")},
        {"Ctrl+V in a level box", [](const MainDialog& d) -> QWidget* { return d.analyseButton(); },
         kSolveLevelBox, Qt::Key_V, Qt::ControlModifier, SampleWith('_')},
    };
    for (const auto& c : cases) {
        Click(dialog->clearButton());
        Cell(5).setText("3");
        SolveLevel().setText("4");
        Clipboard().setText(c.text);
        c.before(*dialog)->setFocus(Qt::OtherFocusReason);
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(Focus(), &Box(c.box)) << c.name;
        ASSERT_EQ(Box(c.box).selectedText(), Box(c.box).text()) << c.name;

        QTest::keyClick(Focus(), c.key, c.modifier);

        EXPECT_TRUE(user.seen.empty()) << c.name;
        EXPECT_EQ(CellTexts(), PuzzleTexts(kLadderPuzzle)) << c.name;
        EXPECT_EQ(SolveLevel().text(), "4") << c.name;
        EXPECT_EQ(Focus(), &Box(c.box)) << c.name;
    }
}

// Text that is no whole puzzle, pasted over a box's selected text, is the
// box's own paste; copy of selected text is the box's own copy.
TEST_F(DialogTest, OtherTextOverSelectedTextIsTheBoxsOwnPasteAndCopy) {
    for (const QString& text : {QString("7"), QString("hello"), Utf8(kLadderPuzzle.substr(1))}) {
        Cell(5).setText("3");
        Cell(5).setFocus(Qt::OtherFocusReason);
        Cell(5).selectAll();
        Clipboard().setText(text);
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Cell(5).text(), text);
        EXPECT_EQ(Cell(17).text(), QString());
    }

    Cell(6).setText("45");
    Cell(6).setFocus(Qt::OtherFocusReason);
    Cell(6).selectAll();
    QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard().text(), "45");
    EXPECT_TRUE(user.seen.empty());
}

// The 「貼り付け」 item of a box's own context menu (a right click in the
// box) pastes as Ctrl+V does there: a whole puzzle into the grid, never
// into that one box; other text over selected text into the box; other
// text elsewhere refused. Each situation is played with both.
TEST_F(DialogTest, ABoxsMenuPasteDoesWhatCtrlVDoesThere) {
    const QString pasteItem = QCoreApplication::translate("QLineEdit", "&Paste");
    // An empty grid but for one box.
    const auto gridWith = [](int k, const QString& text) {
        QStringList cells = PuzzleTexts(std::string(81, '.'));
        cells[k] = text;
        return cells;
    };
    const struct {
        const char* name;
        QString clipboard;
        int box;        // where the paste happens (see DialogTest::Box); it holds "3" before
        bool selected;  // whether its text is selected
        QStringList cells;
        bool refused;
    } cases[] = {
        {"puzzle, empty selection", Utf8(kLadderPuzzle), 5, false, PuzzleTexts(kLadderPuzzle), false},
        {"puzzle over selected text", SampleWith('0'), 5, true, PuzzleTexts(kLadderPuzzle), false},
        {"puzzle in a level box", Utf8(kLadderPuzzle), kSolveLevelBox, true, PuzzleTexts(kLadderPuzzle),
         false},
        {"a digit over selected text", "7", 5, true, gridWith(5, "7"), false},
        {"a digit, nothing selected", "7", 5, false, gridWith(5, "3"), true},
    };
    for (const auto& c : cases) {
        for (const bool byMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byMenu ? ", by the menu" : ", by Ctrl+V"));
            Click(dialog->clearButton());
            SolveLevel().setText("0");
            QLineEdit& box = Box(c.box);
            box.setText("3");
            box.setFocus(Qt::OtherFocusReason);
            if (c.selected) {
                box.selectAll();
            } else {
                box.deselect();
            }
            Clipboard().setText(c.clipboard);

            if (byMenu) {
                user.ChooseMenuItem(pasteItem);
                const QPoint at = box.rect().center();
                QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
                QApplication::sendEvent(&box, &rightClick);
                // A menu that does not wait for its choice is gone once the user has chosen.
                ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
                user.ChooseMenuItem({});
            } else {
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            }

            if (c.box == kSolveLevelBox) {
                EXPECT_EQ(SolveLevel().text(), "3");
            }
            EXPECT_EQ(CellTexts(), c.cells);
            EXPECT_EQ(user.TakeMessages(),
                      c.refused ? QStringList{Utf8(msg::kPasteNoPuzzle)} : QStringList{});
        }
    }
}

TEST_F(DialogTest, CopyPutsTheGridAsTheAnalysisReadsItOnOneLine) {
    const std::pair<int, QString> boxes[] = {{0, "5"},  {1, " 7"}, {2, "7a"}, {3, "abc"}, {4, "0"},
                                             {5, "９"}, {6, "+8"}, {80, "9"}};  // a full-width nine is a nine
    for (const auto& [k, text] : boxes) Cell(k).setText(text);
    Cell(40).setText("2");
    Cell(40).setFocus(Qt::OtherFocusReason);  // a box without selected text

    QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);

    const QString line = "577..98" + QString(33, '.') + "2" + QString(39, '.') + "9";
    EXPECT_EQ(Clipboard().text(), line);
    EXPECT_TRUE(user.seen.empty());
    for (const vexa::Cell& cell : dialog->engine().board().cells)
        EXPECT_EQ(cell.value, 0);  // nothing read in

    // What was copied pastes back as the same digits.
    Click(dialog->clearButton());
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(CellTexts(), PuzzleTexts(line.toStdString()));
}

TEST_F(DialogTest, CopyRefusesABoxOutsideZeroToNineAsTheAnalysisWould) {
    Clipboard().setText("before");
    Cell(20).setText("10");
    Cell(30).setText("-3");
    QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kOutOfRange)});
    EXPECT_EQ(Clipboard().text(), "before");
    EXPECT_EQ(Focus(), &Cell(20));
    EXPECT_EQ(Cell(20).selectedText(), "10");
}

}  // namespace
}  // namespace vexa::testing
