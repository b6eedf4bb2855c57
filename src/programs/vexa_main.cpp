#include <QApplication>
#include <cstdio>

#include "dialog/app_setup.h"
#include "dialog/command_line.h"
#include "dialog/main_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vexa::ConfigureApplication(app);
    // `vexa FILE` (the menu entry's "Open with"): FILE is opened as a drop
    // of it would be. The toolkit has taken its own options out already.
    const vexa::CommandLine line = vexa::ParseCommandLine(QApplication::arguments());
    switch (line.action) {
        case vexa::CommandLine::Action::ShowHelp:
            std::fputs(line.text.toLocal8Bit().constData(), stdout);
            return 0;
        case vexa::CommandLine::Action::Refuse:
            std::fputs(line.text.toLocal8Bit().constData(), stderr);
            return 2;
        case vexa::CommandLine::Action::ShowDialog:
            break;
    }
    // The dialog empties the solution record as it is built (and says so if
    // it cannot); the program ends with the dialog, cancelled or confirmed.
    vexa::MainDialog dialog;
    vexa::OpenFilesGiven(dialog, line.files);
    dialog.exec();
    return 0;  // nothing is saved on the way out
}
