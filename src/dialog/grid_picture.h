#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <array>

#include "board/board.h"
#include "board/candidate_mask.h"
#include "presentation/colour_rule.h"

class QPainter;

namespace vexa::ui {

// What one cell of a drawn grid holds.
struct PictureCell {
    QString text;  // drawn large in the middle; empty for none
    CellColours colours{kPlainText, kEmptyBackground};
    DigitMask candidates = 0;  // small grey digits in a 3 x 3 keypad layout
    DigitMask eliminated = 0;  // small blue digits, struck through
    bool conflict = false;     // a red frame inside the cell
};

// The 9 x 9 grid drawn with a painter, never grabbed from the screen: the
// same picture comes out sharp on a printer, in a PDF file or in an image
// of any size. Thin lines part the cells, thick ones the 3 x 3 boxes and
// the grid's edge; every position is rounded to whole device units, so
// that lines and fills meet without blurred seams.
class GridPicture {
   public:
    std::array<PictureCell, kCellCount> cells{};
    QFont font;  // the face of the digits; their size follows the cells

    // Draws the grid filling the square `area` (device units of the
    // painter's device, whose resolution sets the font sizes).
    void Paint(QPainter& painter, const QRect& area) const;
    // Draws the grid as large as `page` allows, up to kLargestOnPaper
    // across, in its middle: the layout of a printed or PDF page.
    void PaintOnPage(QPainter& painter, const QRect& page) const;

    // The widest grid put on paper, in millimetres: about the size of the
    // grids in puzzle books, with room left for notes.
    static constexpr double kLargestOnPaper = 160.0;
};

}  // namespace vexa::ui
