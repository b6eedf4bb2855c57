// The About item: on the dialog's context menu, opening the About box.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>

#include "dialog_fixture.h"
#include "dialog/about_dialog.h"
#include "dialog/dialog_template.h"
#include "dialog/dialog_units.h"

namespace vexa::testing {
namespace {

using namespace ui;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

TEST_F(DialogTest, RightClickOnTheBackgroundOffersAboutWhichOpensTheAboutBox) {
    Type(0, "5");
    user.ChooseMenuItem(Utf8(kAboutItemText));
    const QPoint background(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, dialog->mapToGlobal(background));
    QApplication::sendEvent(dialog.get(), &event);

    EXPECT_EQ(user.menuItems, (QStringList{QStringLiteral("新しい問題"), QStringLiteral("候補を表示"), Utf8(kAboutItemText)}));
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_FALSE(user.seen[0].isMessageBox);
    EXPECT_EQ(user.seen[0].title, Utf8(kAboutCaption));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Cell(0).text(), "5");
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
