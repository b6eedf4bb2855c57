// Writes the program's icon as PNG files for the hicolor icon theme:
//
//   vexa-icon-export DIR   ->   DIR/32x32/apps/vexa.png, DIR/48x48/..., DIR/256x256/...
//
// Run by hand after the drawing changes (see compare_icons.cmake); the images are drawn by the same code as
// the window's icon, so the desktop shows exactly the picture the program shows.
#include <QDir>
#include <QString>
#include <cstdio>

#include "dialog/vexa_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    for (const int size : vexa::ui::kVexaIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = theme.filePath(folder + QStringLiteral("/vexa.png"));
        if (!theme.mkpath(folder) || !vexa::ui::DrawVexaIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
