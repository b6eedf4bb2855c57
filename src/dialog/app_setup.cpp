#include "dialog/app_setup.h"

#include <csignal>

#include "dialog/dialog_fonts.h"
#include "dialog/language_choice.h"
#include "dialog/vexa_icon.h"
#include "record/record_signals.h"

namespace vexa {

void ConfigureApplication(QApplication& /*app*/) {
    QApplication::setOrganizationName(QString::fromUtf8(kOrganizationName));
    QApplication::setApplicationName(QString::fromUtf8(kApplicationName));
    QApplication::setWindowIcon(ui::VexaIcon());
    // Ties the windows to the installed menu entry, org.vexa.Vexa.desktop
    // (desktops that go by it, Wayland ones among them, take its name and
    // icon; software centres match it to the metadata of the same id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vexa.Vexa"));
    ui::RegisterFontSubstitutes();
    // Every text, the file dialogs and standard buttons included, in the
    // desktop's language: Japanese, or English for any other language.
    ui::InstallTranslations(ui::SystemUiLanguage());
    // A solution record that is a pipe whose reader went away fails its
    // writes, and the dialog says so; the signal would end the program
    // without a word, the user's grid with it.
    std::signal(SIGPIPE, SIG_IGN);
    // Ended by Ctrl+C in its terminal or by a logout's SIGTERM, as before,
    // but not before the solutions waiting in the record's buffer are in it.
    WriteRecordBeforeEndingOn({SIGINT, SIGTERM});
}

}  // namespace vexa
