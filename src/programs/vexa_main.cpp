#include <QApplication>

#include "dialog/app_setup.h"
#include "dialog/main_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vexa::ConfigureApplication(app);
    // The dialog empties the solution record as it is built (and says so if
    // it cannot); the program ends with the dialog, cancelled or confirmed.
    vexa::MainDialog dialog;
    dialog.exec();
    return 0;  // nothing is saved on the way out
}
