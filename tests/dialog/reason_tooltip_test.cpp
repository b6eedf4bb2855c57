// Hovering a red digit tells why the singles rule put it there.
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "dialog/cell_box.h"
#include "dialog_fixture.h"
#include "support/boards.h"

namespace vexa::testing {
namespace {

using namespace ui;

// The tooltip that hovering the middle of a box brings up, or "" for none.
QString HoverTooltip(QLineEdit& box) {
    QToolTip::hideText();  // the tip fades out on a timer: wait until it is gone
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
    QTest::qWait(50);  // let focus and activation changes of a closed message box settle, as a hand would
    const QPoint middle = box.rect().center();
    QHelpEvent hover(QEvent::ToolTip, middle, box.mapToGlobal(middle));
    QApplication::sendEvent(&box, &hover);
    QApplication::processEvents();
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(DialogTest, HoveringAFoundDigitShowsWhyItStands) {
    std::string puzzle(kSolvedGrid);
    puzzle[40] = '.';
    TypePuzzle(puzzle);
    EXPECT_EQ(HoverTooltip(Cell(40)), "");  // nothing found yet
    Click(dialog->analyseButton());
    ASSERT_EQ(Cell(40).text(), "5");
    EXPECT_EQ(HoverTooltip(Cell(40)),
              QString::fromUtf8("5 番目のブロックで 5 が入るマスはここだけです。（解法レベル 0 で確定）"));
    EXPECT_EQ(HoverTooltip(Cell(39)), "");  // a given digit has no reason to show

    Click(dialog->analyseButton());  // read back as given: still red, still explained
    EXPECT_FALSE(HoverTooltip(Cell(40)).isEmpty());
    Click(dialog->clearButton());
    EXPECT_EQ(HoverTooltip(Cell(40)), "");
}

// Typed over, erased or added to, the box no longer shows the digit the
// reason speaks of, though the cell stays red until the next press reads
// the box. The same digit typed again is explained again. Another digit
// repeats one of the full grid: the tooltip names the repeat, not the reason.
TEST_F(DialogTest, AReasonIsShownOnlyWhileTheBoxShowsItsDigit) {
    std::string puzzle(kSolvedGrid);
    puzzle[40] = '.';
    TypePuzzle(puzzle);
    Click(dialog->analyseButton());
    ASSERT_EQ(Cell(40).text(), "5");
    const QString reason = HoverTooltip(Cell(40));
    ASSERT_FALSE(reason.isEmpty());

    const QString repeatOfThree = QString::fromUtf8(
        "5 行目に 3 が 2 個あります。\n5 列目に 3 が 2 個あります。\n5 番目のブロックに 3 が 2 個あります。");
    const struct {
        const char* name;
        QString typed;
        QString tooltip;
    } cases[] = {
        {"another digit", "3", repeatOfThree}, {"erased", "", ""},
        {"a digit added", "57", ""},           {"other text", "x", ""},
        {"the same digit again", "5", reason},
    };
    for (const auto& c : cases) {
        Type(40, c.typed);
        EXPECT_EQ(HoverTooltip(Cell(40)), c.tooltip) << c.name;
        EXPECT_TRUE(dialog->engine().board().cells[40].found) << c.name;  // still red: the board is unread
    }
    EXPECT_TRUE(user.seen.empty());
}

}  // namespace
}  // namespace vexa::testing
