#pragma once

#include <QIcon>
#include <QPixmap>

namespace vexa::ui {

// The program's icon: a 3 x 3 grid in the cell colours, drawn at 32, 48 and
// 256 pixels. Needs a QGuiApplication.
QPixmap DrawVexaIcon(int size);
QIcon VexaIcon();

}  // namespace vexa::ui
