// The About item: on the dialog's context menu, opening the About box;
// the context menus from the keyboard.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "dialog/about_dialog.h"
#include "dialog/dialog_template.h"
#include "dialog/dialog_units.h"
#include "dialog_fixture.h"

namespace vexa::testing {
namespace {

using namespace ui;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The items of the dialog's own context menu, in order; the undo and redo
// items name the steps they would take.
QStringList DialogMenuItems(const QString& undo = QStringLiteral("元に戻す"),
                            const QString& redo = QStringLiteral("やり直し")) {
    return {QStringLiteral("解 析 開 始"),
            QStringLiteral("最後まで解析"),
            QStringLiteral("ヒント"),
            QString(),
            undo,
            redo,
            QString(),
            QStringLiteral("新しい問題"),
            QStringLiteral("候補を表示"),
            QString(),
            QStringLiteral("前の解"),
            QStringLiteral("次の解"),
            QStringLiteral("行の上限なしで探索"),
            QString(),
            QStringLiteral("印刷..."),
            QStringLiteral("画面を印刷..."),
            QStringLiteral("画像として保存..."),
            QStringLiteral("画面を画像として保存..."),
            QString(),
            Utf8(kAboutItemText)};
}

TEST_F(DialogTest, RightClickOnTheBackgroundOffersAboutWhichOpensTheAboutBox) {
    Type(0, "5");
    user.ChooseMenuItem(Utf8(kAboutItemText));
    const QPoint background(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, dialog->mapToGlobal(background));
    QApplication::sendEvent(dialog.get(), &event);

    EXPECT_EQ(user.menuItems, DialogMenuItems(QStringLiteral("元に戻す: 入力")));
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_FALSE(user.seen[0].isMessageBox);
    EXPECT_EQ(user.seen[0].title, Utf8(kAboutCaption));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Cell(0).text(), "5");
}

// The items of the menu that `open` brings up, once the user closed it.
template <typename Open>
QStringList MenuOpenedBy(ModalWatcher& user, Open open) {
    user.menuItems.clear();
    open();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !user.menuItems.isEmpty() && QApplication::activePopupWidget() == nullptr; }, 5000));
    return user.menuItems;
}

// Shift+F10 opens the menu the Menu key opens: a box's own edit menu, or,
// with the focus on a button, the dialog's menu with the About item.
TEST_F(DialogTest, ShiftF10OpensTheContextMenuTheMenuKeyOpens) {
    using Place = QWidget* (*)(const MainDialog&);
    const struct {
        const char* name;
        Place focus;
        bool aboutMenu;
    } cases[] = {
        {"cancel button", [](const MainDialog& d) -> QWidget* { return d.cancelButton(); }, true},
        {"analyse button", [](const MainDialog& d) -> QWidget* { return d.analyseButton(); }, true},
        {"cell box", [](const MainDialog& d) -> QWidget* { return d.cellBox(40); }, false},
        {"level box", [](const MainDialog& d) -> QWidget* { return d.problemLevelBox(); }, false},
    };
    for (const auto& c : cases) {
        QWidget* focus = c.focus(*dialog);
        focus->setFocus(Qt::OtherFocusReason);
        // The window system turns the Menu key into a keyboard menu request
        // to the window.
        const QStringList byMenuKey = MenuOpenedBy(user, [&] {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QApplication::sendEvent(dialog->windowHandle(), &request);
        });
        const QStringList byShiftF10 =
            MenuOpenedBy(user, [&] { QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier); });

        EXPECT_FALSE(byShiftF10.isEmpty()) << c.name;
        EXPECT_EQ(byShiftF10, byMenuKey) << c.name;
        EXPECT_EQ(byShiftF10 == DialogMenuItems(), c.aboutMenu) << c.name;
        EXPECT_EQ(Focus(), focus) << c.name;
    }
    EXPECT_TRUE(user.seen.empty());
}

TEST(AboutBoxTest, ShowsTheIconNameAndVersionAtItsTemplateSize) {
    AboutDialog about;
    EXPECT_EQ(about.windowTitle(), Utf8(kAboutCaption));
    const DialogUnits units(about.font());
    EXPECT_EQ(about.size(), units.ToPixels(kAboutDialogSize.width, kAboutDialogSize.height));
    const auto* icon = about.findChild<QLabel*>("aboutIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    const auto* name = about.findChild<QLabel*>("aboutName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().startsWith("Vexa"));
    EXPECT_TRUE(name->text().contains(VEXA_VERSION));
}

}  // namespace
}  // namespace vexa::testing
