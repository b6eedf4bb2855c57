// The dialog's controls: where they stand, their kinds and texts, the
// frames, the tab order, and a resize that moves nothing.
#include <QGroupBox>
#include <QLabel>

#include "dialog_fixture.h"
#include "dialog/dialog_template.h"
#include "dialog/dialog_units.h"

namespace vexa::testing {
namespace {

using namespace ui;

// The dialog's own font sets the units it is laid out in.
TEST_F(DialogTest, TheDialogFontSetsTheUnits) {
    const DialogUnits units(dialog->font());
    EXPECT_EQ(dialog->size(), units.ToPixels(kMainDialogSize.width, kMainDialogSize.height));
    EXPECT_EQ(Cell(40).geometry(), units.ToPixels(134, 135, 21, 21));
    EXPECT_EQ(dialog->analyseButton()->geometry(), units.ToPixels(98, 274, 102, 25));
}

TEST_F(DialogTest, ButtonsLabelsAndFramesAreTheTemplatesAndNoMore) {
    EXPECT_EQ(dialog->analyseButton()->text(), "解 析 開 始");
    EXPECT_EQ(dialog->loadButton()->text(), "読込み");
    EXPECT_EQ(dialog->saveButton()->text(), "保存");
    EXPECT_EQ(dialog->clearButton()->text(), "初期化");
    EXPECT_EQ(dialog->cancelButton()->text(), "キャンセル");

    QStringList labels;
    int buttons = 0, boxes = 0, frames = 0, others = 0;
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* label = qobject_cast<QLabel*>(child)) {
            labels << label->text();
        } else if (qobject_cast<QPushButton*>(child)) {
            ++buttons;
        } else if (qobject_cast<QLineEdit*>(child)) {
            ++boxes;
        } else if (auto* frame = qobject_cast<QGroupBox*>(child)) {
            EXPECT_EQ(frame->title(), QString());
            ++frames;
        } else {
            ++others;
        }
    }
    EXPECT_EQ(labels, (QStringList{"数独問題を解きます", "解法レベル", "問題レベル"}));
    EXPECT_EQ(buttons, 5);
    EXPECT_EQ(boxes, 81 + 2);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(others, 0);
}

TEST_F(DialogTest, FiveFramesSurroundBoxesZeroTwoFourSixAndEight) {
    const QList<QGroupBox*> frames = dialog->findChildren<QGroupBox*>();
    ASSERT_EQ(frames.size(), 5);
    QList<int> framedBoxes;
    for (int box = 0; box < 9; ++box) {
        int framing = 0;
        for (const QGroupBox* frame : frames) {
            bool holdsAll = true;
            for (int pos = 0; pos < 9; ++pos) {
                const int k = 9 * (3 * (box / 3) + pos / 3) + 3 * (box % 3) + pos % 3;
                holdsAll = holdsAll && frame->geometry().contains(Cell(k).geometry());
            }
            framing += holdsAll ? 1 : 0;
        }
        if (framing > 0) framedBoxes << box;
    }
    EXPECT_EQ(framedBoxes, (QList<int>{0, 2, 4, 6, 8}));
}

TEST_F(DialogTest, TabOrderRunsFromCancelThroughTheGridToTheButtons) {
    QList<QWidget*> expected{dialog->cancelButton()};
    for (int k = 0; k < 81; ++k) expected << &Cell(k);
    expected << dialog->analyseButton() << &SolveLevel() << &ProblemLevel() << dialog->loadButton()
             << dialog->saveButton() << dialog->clearButton();
    QList<QWidget*> chain;
    QWidget* widget = dialog->cancelButton();
    do {
        if (widget->focusPolicy() & Qt::TabFocus) chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != dialog->cancelButton() && chain.size() <= expected.size());
    EXPECT_EQ(chain, expected);
}

TEST_F(DialogTest, ResizingTheFrameMovesNoControl) {
    const QRect cell = Cell(40).geometry();
    const QRect clear = dialog->clearButton()->geometry();
    dialog->resize(dialog->size() + QSize(120, 80));
    EXPECT_EQ(Cell(40).geometry(), cell);
    EXPECT_EQ(dialog->clearButton()->geometry(), clear);
}

TEST_F(DialogTest, BoxesAcceptAnyTextCentred) {
    const QString longText(500, QChar('x'));
    Type(0, "ab-+ 12");
    SolveLevel().setText(longText);
    EXPECT_EQ(Cell(0).text(), "ab-+ 12");
    EXPECT_EQ(SolveLevel().text(), longText);
    EXPECT_EQ(Cell(0).alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(Cell(0).hasFrame());
}

}  // namespace
}  // namespace vexa::testing
