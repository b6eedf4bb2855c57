// 「ヒント」, 「最後まで解析」 and the keys and menus of the dialog's commands.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QUndoStack>
#include <algorithm>

#include "dialog_fixture.h"
#include "support/boards.h"

namespace vexa::testing {
namespace {

// Four presses deduce; the fifth searches.
constexpr std::string_view kSearchedPuzzle = kSearchAfterFourStepsPuzzle;

class StepCommandsTest : public DialogTest {
   protected:
    void Press() { Click(dialog->analyseButton()); }
    QByteArray Record() const {
        QFile file(Path("kaito.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    // Everything a user sees of the grid and everything the next press starts from.
    struct Seen {
        QStringList texts;
        PressState state;
        int historyIndex;
        QByteArray record;
    };
    Seen Look() const {
        QStringList texts = CellTexts();
        texts << SolveLevel().text() << ProblemLevel().text() << dialog->solutionCountBox()->text();
        return {texts, dialog->engine().state(), dialog->history().index(), Record()};
    }
    static void ExpectSame(const Seen& a, const Seen& b) {
        EXPECT_EQ(a.texts, b.texts);
        EXPECT_TRUE(a.state == b.state);
        EXPECT_EQ(a.historyIndex, b.historyIndex);
        EXPECT_EQ(a.record, b.record);
    }
    // The menu a right click on the background opens, or Shift+F10 in a box.
    QStringList BackgroundMenu() {
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, dialog->mapToGlobal(at));
        QApplication::sendEvent(dialog.get(), &event);
        return user.menuItems;
    }
    QStringList CellMenuByKeyboard(int cell) {
        Cell(cell).setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&Cell(cell), Qt::Key_F10, Qt::ShiftModifier);
        return user.menuItems;
    }
};

// Before every press of a puzzle: the hint marks the cell the press then
// writes first, names its digit and leaves the grid, the engine, the
// history and the record untouched; before the search it says so instead.
TEST_F(StepCommandsTest, TheHintPointsWhereTheNextPressWritesAndChangesNothing) {
    TypePuzzle(kSearchedPuzzle);
    for (int press = 0;; ++press) {
        SCOPED_TRACE(press);
        ASSERT_LT(press, 82);
        const Seen before = Look();
        QTest::keyClick(&Cell(press % kCellCount), Qt::Key_F2);
        ExpectSame(Look(), before);
        const int hinted = dialog->hintCell();
        const QString hint = dialog->hintText();
        Press();
        if (dialog->engine().lastPress().end != PressResult::End::Deduced) {
            EXPECT_EQ(hinted, -1);
            EXPECT_TRUE(hint.contains(QStringLiteral("レベル 3"))) << hint.toStdString();
            EXPECT_EQ(dialog->engine().lastPress().end, PressResult::End::Searched);
            break;
        }
        ASSERT_GE(hinted, 0);
        // The hinted box was empty and now holds the digit the hint named.
        EXPECT_TRUE(before.texts[hinted].isEmpty());
        const QString digit = Cell(hinted).text();
        ASSERT_EQ(digit.size(), 1);
        const QString place = QStringLiteral("%1 行 %2 列に %3 が入ります。")
                                  .arg(hinted / 9 + 1)
                                  .arg(hinted % 9 + 1)
                                  .arg(digit);
        EXPECT_TRUE(hint.startsWith(place)) << hint.toStdString();
        // The press found it at the level the hint gave.
        EXPECT_TRUE(hint.contains(QStringLiteral("解法レベル %1").arg(SolveLevel().text())))
            << hint.toStdString();
    }
}

TEST_F(StepCommandsTest, TheHintGoesAsTheGridChangesAndPointsAtABoxThePressWouldRefuse) {
    TypePuzzle(kSinglesPuzzle);
    dialog->showHint();
    ASSERT_GE(dialog->hintCell(), 0);
    Type(2, QStringLiteral("4"));  // any change of a box
    EXPECT_EQ(dialog->hintCell(), -1);
    EXPECT_TRUE(dialog->hintText().isEmpty());

    Type(7, QStringLiteral("12"));
    dialog->showHint();
    EXPECT_EQ(dialog->hintCell(), 7);
    EXPECT_EQ(dialog->hintText(), QStringLiteral("0 から 9 までの整数を入力してください。"));
    EXPECT_TRUE(user.TakeMessages().isEmpty());  // a tooltip, not a message box
    EXPECT_EQ(dialog->history().index(), dialog->history().count());
}

// 「最後まで解析」 ends as the presses one by one end: the same boxes, the same
// messages and the same record; and one undo takes it all back.
TEST_F(StepCommandsTest, SolvingToTheEndIsThePressesOneByOne) {
    for (const std::string_view puzzle : {kSearchedPuzzle, kSinglesPuzzle, std::string_view(kSolvedGrid)}) {
        SCOPED_TRACE(std::string(puzzle));
        StartDialogAgain();
        TypePuzzle(puzzle);
        int presses = 0;
        do {
            Press();
            ++presses;
        } while (dialog->engine().lastPress().end == PressResult::End::Deduced &&
                 CellTexts().contains(QString()));
        const Seen byHand = Look();
        const QStringList messagesByHand = user.TakeMessages();

        StartDialogAgain();
        TypePuzzle(puzzle);
        const Seen typed = Look();
        QTest::keyClick(&Cell(40), Qt::Key_F5, Qt::ShiftModifier);
        const Seen toTheEnd = Look();
        EXPECT_EQ(toTheEnd.texts, byHand.texts);
        EXPECT_TRUE(toTheEnd.state == byHand.state);
        EXPECT_EQ(toTheEnd.record, byHand.record);
        EXPECT_EQ(user.TakeMessages(), messagesByHand);
        EXPECT_EQ(toTheEnd.historyIndex, typed.historyIndex + 1);
        EXPECT_EQ(dialog->history().undoText(), QStringLiteral("最後まで解析"));

        QTest::keyClick(&Cell(0), Qt::Key_Z, Qt::ControlModifier);
        const Seen undone = Look();
        EXPECT_EQ(undone.texts, typed.texts);
        EXPECT_TRUE(undone.state == typed.state);
    }
}

TEST_F(StepCommandsTest, F5PressesFromAnyBoxAsTheButtonDoes) {
    TypePuzzle(kSinglesPuzzle);
    Press();
    const Seen byButton = Look();
    StartDialogAgain();
    TypePuzzle(kSinglesPuzzle);
    QTest::keyClick(&Cell(80), Qt::Key_F5);
    const Seen byKey = Look();
    EXPECT_EQ(byKey.texts, byButton.texts);
    EXPECT_TRUE(byKey.state == byButton.state);
}

// The background's menu and a cell box's menu (by Shift+F10) both hold the
// dialog's commands, and every item with a key shows it.
TEST_F(StepCommandsTest, BothMenusHoldTheCommandsWithTheirKeys) {
    const QStringList background = BackgroundMenu();
    const QStringList backgroundKeys = user.menuKeys;
    const QStringList box = CellMenuByKeyboard(30);
    const QStringList boxKeys = user.menuKeys;
    const struct {
        QString item;
        QString key;
    } commands[] = {
        {QStringLiteral("解 析 開 始"), QStringLiteral("F5")},
        {QStringLiteral("最後まで解析"), QStringLiteral("Shift+F5")},
        {QStringLiteral("ヒント"), QStringLiteral("F2")},
        {QStringLiteral("候補を表示"), QStringLiteral("Ctrl+M")},
        {QStringLiteral("前の解"), QStringLiteral("PgUp")},
        {QStringLiteral("次の解"), QStringLiteral("PgDown")},
        {QStringLiteral("元に戻す"), QStringLiteral("Ctrl+Z")},
        {QStringLiteral("やり直し"), QStringLiteral("Ctrl+Shift+Z")},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.item.toStdString());
        for (const auto& [items, keys] : {std::pair{background, backgroundKeys}, std::pair{box, boxKeys}}) {
            const qsizetype at = items.indexOf(command.item);
            ASSERT_GE(at, 0) << items.join(u'|').toStdString();
            EXPECT_EQ(keys[at], command.key);
        }
    }
    // The box's menu has its own edit items as well.
    const QString copy = QCoreApplication::translate("QLineEdit", "&Copy");
    EXPECT_TRUE(std::any_of(box.begin(), box.end(), [&](const QString& item) {
        return item.startsWith(copy);
    })) << box.join(u'|').toStdString();
    EXPECT_FALSE(std::any_of(background.begin(), background.end(),
                             [&](const QString& item) { return item.startsWith(copy); }));
}

}  // namespace
}  // namespace vexa::testing
