// Moving between the cell boxes with the arrow keys.
#include <QKeyEvent>

#include "dialog/main_dialog.h"

namespace vexa {

// The plain arrow keys always move to the neighbouring box, Left and Right
// included: a box holds one digit, so moving the cursor inside it is seldom
// wanted (Home, End, Shift with an arrow and the mouse still do that). The
// grid wraps around as a torus: Right from the last column goes to the first
// column of the same row, Down from the last row to the first row of the
// same column. The target box's text is selected, so a digit typed replaces
// it, as after Tab.
bool MainDialog::MoveBetweenCells(const QObject* box, const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int cell = CellIndexOf(box);
    if (cell < 0) return false;
    int row = cell / 9;
    int column = cell % 9;
    switch (event.key()) {
        case Qt::Key_Left:
            column = (column + 8) % 9;
            break;
        case Qt::Key_Right:
            column = (column + 1) % 9;
            break;
        case Qt::Key_Up:
            row = (row + 8) % 9;
            break;
        case Qt::Key_Down:
            row = (row + 1) % 9;
            break;
        default:
            return false;
    }
    FocusCell(9 * row + column);
    return true;
}

}  // namespace vexa
