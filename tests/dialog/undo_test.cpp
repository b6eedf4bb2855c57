// Undo and redo of the grid: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y from any box,
// the menu items that name the step, and what one step is.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "dialog_fixture.h"
#include "support/boards.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

// Four presses deduce (levels 0, 0, 0 and 2); the fifth searches.
constexpr std::string_view kPuzzle = kSearchAfterFourStepsPuzzle;
// Another puzzle, for the commands that replace the grid.
constexpr std::string_view kOtherPuzzle = kSinglesPuzzle;

// What the screen shows of the grid and what the next press starts from.
struct Seen {
    QStringList texts;  // the 81 cell boxes, the two level boxes, the count box
    PressState state;
};

class UndoTest : public DialogTest {
   protected:
    Seen Look() const {
        Seen seen{CellTexts(), dialog->engine().state()};
        seen.texts << SolveLevel().text() << ProblemLevel().text() << dialog->solutionCountBox()->text();
        return seen;
    }
    // The screen and the engine are as they were when `seen` was taken.
    static void ExpectSame(const Seen& actual, const Seen& expected, const char* when) {
        EXPECT_EQ(actual.texts, expected.texts) << when;
        // Values, flags (and so the colours), reasons, levels, candidates.
        EXPECT_TRUE(actual.state == expected.state) << when;
    }
    void Press() { Click(dialog->analyseButton()); }
    // A key with modifiers into a box that has the focus, as the user presses it.
    static void KeyInto(QLineEdit& box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        box.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&box, key, modifiers);
    }
    static void CtrlZ(QLineEdit& box) { KeyInto(box, Qt::Key_Z, Qt::ControlModifier); }
    static void CtrlY(QLineEdit& box) { KeyInto(box, Qt::Key_Y, Qt::ControlModifier); }
    static void CtrlShiftZ(QLineEdit& box) {
        KeyInto(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // The undo item of a menu and the redo item after it.
    static QStringList HistoryItems(const QStringList& menu) {
        const qsizetype undo = menu.indexOf(QRegularExpression(QStringLiteral("元に戻す.*")));
        return undo < 0 ? QStringList{} : menu.mid(undo, 2);
    }
    // The items of the menu a right click on the dialog's background opens.
    QStringList BackgroundMenu() {
        user.menuItems.clear();
        const QPoint background(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, background, dialog->mapToGlobal(background));
        QApplication::sendEvent(dialog.get(), &event);
        return user.menuItems;
    }
};

TEST_F(UndoTest, CtrlZFromACellBoxTakesAPressBackAndCtrlYOrCtrlShiftZGivesItAgain) {
    TypePuzzle(kPuzzle);
    Press();
    const Seen beforePress = Look();
    Press();
    const Seen afterPress = Look();
    ASSERT_NE(afterPress.texts, beforePress.texts);  // the press wrote a digit

    CtrlZ(Cell(40));
    ExpectSame(Look(), beforePress, "after Ctrl+Z");
    CtrlY(Cell(3));
    ExpectSame(Look(), afterPress, "after Ctrl+Y");
    CtrlZ(SolveLevel());  // from a level box as well
    ExpectSame(Look(), beforePress, "after Ctrl+Z in a level box");
    CtrlShiftZ(Cell(80));
    ExpectSame(Look(), afterPress, "after Ctrl+Shift+Z");

    // With the focus on a button, the keys are the dialog's shortcuts.
    dialog->analyseButton()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(dialog->analyseButton(), Qt::Key_Z, Qt::ControlModifier);
    ExpectSame(Look(), beforePress, "after Ctrl+Z on a button");
    QTest::keyClick(dialog->analyseButton(), Qt::Key_Y, Qt::ControlModifier);
    ExpectSame(Look(), afterPress, "after Ctrl+Y on a button");

    // After an undo, the press writes exactly what it wrote the first time.
    CtrlZ(Cell(0));
    Press();
    ExpectSame(Look(), afterPress, "pressed again after the undo");
    EXPECT_TRUE(user.seen.empty());
}

TEST_F(UndoTest, UndoGivesBackTheSearchesCountAndTheLevelsAndRedoWritesTheSameAgain) {
    TypePuzzle(kPuzzle);
    for (int press = 0; press < 4; ++press) Press();
    const Seen beforeSearch = Look();
    Press();  // the search, with its messages
    user.TakeMessages();
    const Seen afterSearch = Look();
    ASSERT_NE(afterSearch.texts.last(), beforeSearch.texts.last());  // the count box changed
    ASSERT_EQ(ProblemLevel().text(), "3");

    CtrlZ(Cell(10));
    ExpectSame(Look(), beforeSearch, "after undoing the search");
    EXPECT_EQ(dialog->engine().board().problemLevel, 2);
    CtrlY(Cell(10));
    ExpectSame(Look(), afterSearch, "after redoing the search");
    EXPECT_TRUE(user.TakeMessages().isEmpty());  // redo shows, it does not search
}

TEST_F(UndoTest, TypingInOneBoxIsOneStepUntilTheFocusLeavesIt) {
    const Seen empty = Look();
    Cell(0).setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&Cell(0), "12");
    QTest::keyClick(&Cell(0), Qt::Key_Backspace);
    EXPECT_EQ(Cell(0).text(), "1");
    EXPECT_EQ(dialog->history().count(), 1);
    EXPECT_EQ(dialog->history().undoText(), "入力");

    Cell(1).setFocus(Qt::OtherFocusReason);  // the focus leaves box 0
    QTest::keyClicks(&Cell(1), "5");
    Cell(0).setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&Cell(0), "3");  // box 0 again: a new step
    EXPECT_EQ(dialog->history().count(), 3);
    const Seen typed = Look();

    CtrlZ(Cell(0));
    EXPECT_EQ(Cell(0).text(), "1");
    EXPECT_EQ(Cell(1).text(), "5");
    CtrlZ(Cell(0));
    EXPECT_EQ(Cell(1).text(), "");
    CtrlZ(Cell(0));
    ExpectSame(Look(), empty, "every typing undone");
    EXPECT_FALSE(dialog->history().canUndo());
    for (int step = 0; step < 3; ++step) CtrlY(Cell(40));
    ExpectSame(Look(), typed, "every typing redone");

    // Typed and typed away again while the focus stays: nothing to undo.
    Cell(2).setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&Cell(2), "9");
    QTest::keyClick(&Cell(2), Qt::Key_Backspace);
    EXPECT_EQ(dialog->history().count(), 3);
}

TEST_F(UndoTest, ClearLoadPasteDropAndANewPuzzleAreEachOneStep) {
    const QString puzzleFile = Path("other.sdk");
    WriteAll(puzzleFile, QByteArray(kOtherPuzzle.data(), qsizetype(kOtherPuzzle.size())) + "\n");
    const QString textFile = Path("other.txt");
    WriteAll(textFile, "The puzzle of the week:\n" +
                           QByteArray(kOtherPuzzle.data(), qsizetype(kOtherPuzzle.size())) + "\n");
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"初期化", [&] { Click(dialog->clearButton()); }},
        {"読込み",
         [&] {
             chooser.path = puzzleFile;
             Click(dialog->loadButton());
         }},
        {"貼り付け",
         [&] {
             QGuiApplication::clipboard()->setText(
                 QString::fromLatin1(kOtherPuzzle.data(), kOtherPuzzle.size()));
             KeyInto(Cell(20), Qt::Key_V, Qt::ControlModifier);
         }},
        {"ドロップ", [&] { dialog->loadDroppedFile(textFile); }},
        {"新しい問題", [&] { ASSERT_TRUE(dialog->newPuzzle(0)); }},
    };
    for (const auto& c : cases) {
        StartDialogAgain();
        TypePuzzle(kPuzzle);
        Press();
        Press();
        const Seen before = Look();
        const int steps = dialog->history().count();

        c.run();
        const Seen after = Look();
        ASSERT_NE(after.texts, before.texts) << c.name;
        EXPECT_EQ(dialog->history().count(), steps + 1) << c.name;
        EXPECT_EQ(dialog->history().undoText(), QString::fromUtf8(c.name)) << c.name;

        CtrlZ(Cell(0));
        ExpectSame(Look(), before, c.name);
        CtrlY(Cell(0));
        ExpectSame(Look(), after, c.name);
        EXPECT_TRUE(user.TakeMessages().isEmpty()) << c.name;
    }
}

TEST_F(UndoTest, TheMenuItemsNameTheStepAndTakeIt) {
    EXPECT_EQ(HistoryItems(BackgroundMenu()), (QStringList{"元に戻す", "やり直し"}));
    EXPECT_FALSE(dialog->undoAction()->isEnabled());
    EXPECT_FALSE(dialog->redoAction()->isEnabled());

    TypePuzzle(kPuzzle);
    const Seen beforePress = Look();
    Press();
    EXPECT_EQ(HistoryItems(BackgroundMenu()), (QStringList{"元に戻す: 解析 (レベル 0)", "やり直し"}));

    user.ChooseMenuItem("元に戻す: 解析 (レベル 0)");
    BackgroundMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    QCoreApplication::processEvents();
    ExpectSame(Look(), beforePress, "undone from the menu");
    EXPECT_EQ(HistoryItems(BackgroundMenu()), (QStringList{"元に戻す: 入力", "やり直し: 解析 (レベル 0)"}));

    // A cell box's own edit menu: its undo and redo are the grid's.
    user.ChooseMenuItem(QString());
    Cell(30).setFocus(Qt::OtherFocusReason);
    user.menuItems.clear();
    QTest::keyClick(&Cell(30), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !user.menuItems.isEmpty() && QApplication::activePopupWidget() == nullptr; }, 5000));
    EXPECT_EQ(user.menuItems.mid(0, 2), (QStringList{"元に戻す: 入力", "やり直し: 解析 (レベル 0)"}));
}

TEST_F(UndoTest, TheHistoryKeepsTheLatestThousandSteps) {
    constexpr int kSteps = 1005;
    for (int step = 0; step < kSteps; ++step) {
        Cell(step % 2).setFocus(Qt::OtherFocusReason);  // each step in another box than the one before
        QTest::keyClick(&Cell(step % 2), Qt::Key_Backspace);
        QTest::keyClicks(&Cell(step % 2), QString::number(step % 9 + 1));
    }
    // Each step was an emptying and a digit typed while the focus stayed.
    EXPECT_EQ(dialog->history().count(), 1000);
    int undone = 0;
    while (dialog->history().canUndo()) {
        dialog->undoStep();
        ++undone;
    }
    EXPECT_EQ(undone, 1000);
    // What steps 0 to 4 left: box 0 from step 4, box 1 from step 3.
    EXPECT_EQ(Cell(0).text(), QString::number(4 % 9 + 1));
    EXPECT_EQ(Cell(1).text(), QString::number(3 % 9 + 1));
}

}  // namespace
}  // namespace vexa::testing
