// Opens the dialog on the current display, types a puzzle into its boxes,
// presses the analysis button once (or PRESSES times) and saves what the
// screen shows of the window as a PNG. Used by tools/screenshot.sh under Xvfb.
//
//   vexa-screenshot OUTPUT.png PUZZLE81 [PRESSES [candidates]]
//
// PUZZLE81: 1-9 given, else empty; "candidates" ticks 「候補を表示」 first.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialog/app_setup.h"
#include "dialog/main_dialog.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5 || std::strlen(argv[2]) != 81) {
        std::fprintf(stderr, "usage: %s OUTPUT.png PUZZLE81 [PRESSES [candidates]]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    vexa::ConfigureApplication(app);
    vexa::MainDialog dialog;
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) return 1;

    const char* puzzle = argv[2];
    for (int k = 0; k < 81; ++k) {
        if (puzzle[k] >= '1' && puzzle[k] <= '9')
            QTest::keyClicks(dialog.cellBox(k), QString(QChar(puzzle[k])));
    }
    if (argc == 5 && std::strcmp(argv[4], "candidates") == 0) dialog.candidatesAction()->setChecked(true);
    const int presses = argc >= 4 ? std::atoi(argv[3]) : 1;
    for (int i = 0; i < presses; ++i) QTest::mouseClick(dialog.analyseButton(), Qt::LeftButton);
    QTest::qWait(500);  // let every box repaint

    const QRect frame = dialog.frameGeometry();
    const QPixmap shot = dialog.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) return 1;
    std::printf("saved %s (%dx%d)\n", argv[1], shot.width(), shot.height());
    return 0;
}
