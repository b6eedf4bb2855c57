#include "dialog/app_setup.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "dialog/dialog_fonts.h"
#include "dialog/vexa_icon.h"

namespace vexa {

void ConfigureApplication(QApplication& app) {
    QApplication::setOrganizationName(QString::fromUtf8(kOrganizationName));
    QApplication::setApplicationName(QString::fromUtf8(kApplicationName));
    QApplication::setWindowIcon(ui::VexaIcon());
    // Ties the windows to the installed menu entry, vexa.desktop (desktops
    // that go by it, Wayland ones among them, take its name and icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("vexa"));
    ui::RegisterFontSubstitutes();
    // The file dialogs and standard buttons in Japanese, like every text of
    // the program; without the translation files they stay in English.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace vexa
