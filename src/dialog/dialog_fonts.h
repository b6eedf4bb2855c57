#pragma once

#include <QFont>

namespace vexa::ui {

// Registers the Japanese Gothic faces that stand in for the dialog's fonts
// where those faces are missing (IPA fonts on Debian). Call once after the
// application object exists; calling again does no harm.
void RegisterFontSubstitutes();

// The dialog font (9 points) and the larger font of the 81 cell boxes
// (17 points).
QFont DialogFont();
QFont CellFont();

}  // namespace vexa::ui
