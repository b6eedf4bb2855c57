// The dialog's controls: where they stand, their kinds and texts, the
// frames and the tab order. How they grow with the window: scaling_test.cpp.
#include <QGroupBox>
#include <QLabel>

#include "dialog/dialog_template.h"
#include "dialog/dialog_units.h"
#include "dialog_fixture.h"

namespace vexa::testing {
namespace {

using namespace ui;

// With a dialog font 6 pixels wide on average and 13 high, a horizontal
// dialog unit is 6/4 = 1.5 pixels and a vertical one 13/8 = 1.625. Every
// position and size is rounded to the nearest pixel, halves away from 0.
// The places of the template, worked out by hand (x, y, width x height):
//
//   in dialog units          in pixels, exactly              rounded
//   329 x 306             -> 493.5 x 497.25               -> 494 x 497            the dialog
//   21 x 21               -> 31.5 x 34.125                -> 32 x 34              each cell box
//   98, 274, 102 x 25     -> 147, 445.25, 153 x 40.625    -> 147, 445, 153 x 41   解 析 開 始
//   283, 50, 24 x 12      -> 424.5, 81.25, 36 x 19.5      -> 425, 81, 36 x 20     solving level
//   284, 82, 24 x 14      -> 426, 133.25, 36 x 22.75      -> 426, 133, 36 x 23    problem level
//   279, 112, 43 x 22     -> 418.5, 182, 64.5 x 35.75     -> 419, 182, 65 x 36    読込み
//   279, 146, 43 x 22     -> 418.5, 237.25, 64.5 x 35.75  -> 419, 237, 65 x 36    保存
//   271, 254, 50 x 21     -> 406.5, 412.75, 75 x 34.125   -> 407, 413, 75 x 34    初期化
//   272, 285, 50 x 14     -> 408, 463.125, 75 x 22.75     -> 408, 463, 75 x 23    キャンセル
//   106, 103, 76 x 81     -> 159, 167.375, 114 x 131.625  -> 159, 167, 114 x 132  the frame of box 4
//   96, 16, 89 x 8        -> 144, 26, 133.5 x 13          -> 144, 26, 134 x 13    数独問題を解きます
//
// The left edges of the grid's columns and the top edges of its rows:
//
//   x  34  58  82  109    134  159    185    209    234
//   -> 51  87  123 163.5  201  238.5  277.5  313.5  351
//   -> 51  87  123 164    201  239    278    314    351
//
//   y  37      60    83       110     135      160  187      212    237
//   -> 60.125  97.5  134.875  178.75  219.375  260  303.875  344.5  385.125
//   -> 60      98    135      179     219      260  304      345    385
constexpr int kKnownCharWidth = 6;
constexpr int kKnownCharHeight = 13;
constexpr int kColumnLefts[9] = {51, 87, 123, 164, 201, 239, 278, 314, 351};
constexpr int kRowTops[9] = {60, 98, 135, 179, 219, 260, 304, 345, 385};

TEST_F(DialogTest, ControlsStandWhereTheTemplatePutsThemForAKnownFont) {
    const MainDialog laidOut(DialogUnits(kKnownCharWidth, kKnownCharHeight));
    EXPECT_EQ(laidOut.size(), QSize(494, 497));
    for (int k = 0; k < 81; ++k)
        EXPECT_EQ(laidOut.cellBox(k)->geometry(), QRect(kColumnLefts[k % 9], kRowTops[k / 9], 32, 34)) << k;
    EXPECT_EQ(laidOut.analyseButton()->geometry(), QRect(147, 445, 153, 41));
    EXPECT_EQ(laidOut.solveLevelBox()->geometry(), QRect(425, 81, 36, 20));
    EXPECT_EQ(laidOut.problemLevelBox()->geometry(), QRect(426, 133, 36, 23));
    EXPECT_EQ(laidOut.loadButton()->geometry(), QRect(419, 182, 65, 36));
    EXPECT_EQ(laidOut.saveButton()->geometry(), QRect(419, 237, 65, 36));
    EXPECT_EQ(laidOut.clearButton()->geometry(), QRect(407, 413, 75, 34));
    EXPECT_EQ(laidOut.cancelButton()->geometry(), QRect(408, 463, 75, 23));

    QList<QRect> frames;
    for (const QGroupBox* frame : laidOut.findChildren<QGroupBox*>()) frames << frame->geometry();
    EXPECT_TRUE(frames.contains(QRect(159, 167, 114, 132)));
    QList<QRect> titles;
    for (const QLabel* label : laidOut.findChildren<QLabel*>()) {
        if (label->text() == "数独問題を解きます") titles << label->geometry();
    }
    EXPECT_EQ(titles, QList<QRect>{QRect(144, 26, 134, 13)});
}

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

    // The controls stand on one pane, the dialog's only child.
    QWidget* pane = dialog->cancelButton()->parentWidget();
    EXPECT_EQ(dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), QList<QWidget*>{pane});
    QStringList labels;
    int buttons = 0, boxes = 0, frames = 0, others = 0;
    for (QWidget* child : pane->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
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
    EXPECT_EQ(labels, (QStringList{"数独問題を解きます", "解法レベル", "問題レベル", "解の数"}));
    EXPECT_EQ(buttons, 5);
    EXPECT_EQ(boxes, 81 + 3);  // the cells, both levels and the solution count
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

// A level box shows a level of three digits whole. A box scrolls its text
// only when the text does not fit, so then the first digit stands at the
// same place whether the cursor is before the first digit or after the last.
TEST_F(DialogTest, LevelBoxesShowThreeDigitsWhole) {
    for (QLineEdit* box : {&SolveLevel(), &ProblemLevel()}) {
        box->setText("100");
        box->setSelection(3, -3);  // the cursor before the first digit
        box->repaint();            // the box works out its scrolling as it paints
        const int firstWithCursorThere = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        box->setSelection(0, 3);  // the anchor before the first digit, the cursor after the last
        box->repaint();
        const int first = box->inputMethodQuery(Qt::ImAnchorRectangle).toRect().left();
        const int last = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        EXPECT_EQ(first, firstWithCursorThere) << "scrolled by " << firstWithCursorThere - first;
        EXPECT_EQ(last - first, box->fontMetrics().horizontalAdvance("100"));
    }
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
