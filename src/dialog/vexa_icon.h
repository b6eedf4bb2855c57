#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace vexa::ui {

// The program's icon: a 3 x 3 grid in the cell colours, drawn at 32, 48 and
// 256 pixels. The image needs no application object (the icon files of the
// desktop install are drawn from it at build time); the pixmap and the icon
// need a QGuiApplication.
QImage DrawVexaIconImage(int size);
QPixmap DrawVexaIcon(int size);
QIcon VexaIcon();

// The sizes the icon is drawn at.
inline constexpr int kVexaIconSizes[] = {32, 48, 256};

}  // namespace vexa::ui
