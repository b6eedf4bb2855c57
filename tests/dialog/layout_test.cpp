// The dialog's controls against the template: ids, kinds, texts, places,
// frames, tab order, and a resize that moves nothing.
#include <QGroupBox>
#include <QLabel>

#include "dialog_fixture.h"
#include "dialog/dialog_units.h"

namespace vexa::testing {
namespace {

using namespace ui;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

bool IsKind(const QWidget* widget, ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
            return qobject_cast<const QPushButton*>(widget) != nullptr;
        case ControlKind::StaticText:
            return qobject_cast<const QLabel*>(widget) != nullptr;
        case ControlKind::Edit:
            return qobject_cast<const QLineEdit*>(widget) != nullptr;
        case ControlKind::GroupBox:
            return qobject_cast<const QGroupBox*>(widget) != nullptr;
    }
    return false;
}

QString TextOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    return {};
}

TEST_F(DialogTest, EveryTemplateControlStandsWhereTheTemplateSays) {
    const DialogUnits units(dialog->font());
    EXPECT_EQ(dialog->size(), units.ToPixels(kMainDialogSize.width, kMainDialogSize.height));
    QList<QRect> labelsAndFrames;
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(child) || qobject_cast<QGroupBox*>(child))
            labelsAndFrames << child->geometry();
    }
    for (const ControlEntry& entry : kMainDialogControls) {
        const QRect expected = units.ToPixels(entry.x, entry.y, entry.width, entry.height);
        if (entry.id == kNoId) {
            EXPECT_TRUE(labelsAndFrames.removeOne(expected)) << entry.text;
            continue;
        }
        QWidget* control = dialog->Control(entry.id);
        ASSERT_NE(control, nullptr) << entry.id;
        EXPECT_TRUE(IsKind(control, entry.kind)) << entry.id;
        EXPECT_EQ(control->geometry(), expected) << entry.id;
        if (entry.kind == ControlKind::PushButton) {
            EXPECT_EQ(TextOf(control), Utf8(entry.text)) << entry.id;
        }
    }
    EXPECT_TRUE(labelsAndFrames.isEmpty()) << "controls beyond the template";

    const QStringList labels{"数独問題を解きます", "解法レベル", "問題レベル"};
    for (const QString& text : labels) {
        const auto found = std::count_if(kMainDialogControls.begin(), kMainDialogControls.end(),
                                         [&](const ControlEntry& entry) { return Utf8(entry.text) == text; });
        EXPECT_EQ(found, 1) << text.toStdString();
        bool shown = false;
        for (QLabel* label : dialog->findChildren<QLabel*>()) shown = shown || label->text() == text;
        EXPECT_TRUE(shown) << text.toStdString();
    }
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

TEST_F(DialogTest, TabOrderFollowsTheTemplateFromCancel) {
    QList<int> expected;
    for (const ControlEntry& entry : kMainDialogControls) {
        if (entry.styles & kTabStop) expected << entry.id;
    }
    QList<int> chain;
    QWidget* widget = &Button(kIdCancel);
    do {
        if (widget->focusPolicy() & Qt::TabFocus) chain << widget->property("controlId").toInt();
        widget = widget->nextInFocusChain();
    } while (widget != &Button(kIdCancel) && chain.size() <= expected.size());
    EXPECT_EQ(chain, expected);
}

TEST_F(DialogTest, ResizingTheFrameMovesNoControl) {
    const QRect cell = Cell(40).geometry();
    const QRect clear = Button(kIdClear).geometry();
    dialog->resize(dialog->size() + QSize(120, 80));
    EXPECT_EQ(Cell(40).geometry(), cell);
    EXPECT_EQ(Button(kIdClear).geometry(), clear);
}

TEST_F(DialogTest, BoxesAcceptAnyTextCentred) {
    const QString longText(500, QChar('x'));
    Type(0, "ab-+ 12");
    Level(kIdSolveLevel).setText(longText);
    EXPECT_EQ(Cell(0).text(), "ab-+ 12");
    EXPECT_EQ(Level(kIdSolveLevel).text(), longText);
    EXPECT_EQ(Cell(0).alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(Cell(0).hasFrame());
}

}  // namespace
}  // namespace vexa::testing
