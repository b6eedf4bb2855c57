#include "dialog/grid_picture.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "dialog/cell_box.h"

namespace vexa::ui {
namespace {

// Sizes as parts of a cell's width: lines of about 0.3 mm and 0.8 mm on a
// 15 mm cell, never thinner than one device unit (two for the thick ones,
// so that they stay apart from the thin ones on a screen-sized image).
constexpr double kThinLine = 0.02;
constexpr double kThickLine = 0.055;
constexpr double kDigitSize = 0.6;       // the em of a cell's digit
constexpr double kCandidateSize = 0.22;  // the em of a candidate digit
constexpr double kKeypadMargin = 0.05;   // between the keypad and the cell's lines
constexpr double kStrikeLine = 0.015;
constexpr double kConflictFrame = 0.05;

QColor ToQColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

int Round(double value) { return static_cast<int>(std::lround(value)); }

// The ten lines of one direction: line i (0 to 9) covers the device units
// start[i] to start[i] + width[i] - 1, and cell i lies between lines i and i + 1.
struct Lines {
    std::array<int, 10> start{};
    std::array<int, 10> width{};
    int CellStart(int i) const { return start[i] + width[i]; }
    int CellEnd(int i) const { return start[i + 1]; }  // one past the cell
};

Lines LinesAcross(int origin, int side, int thin, int thick) {
    Lines lines;
    // The outer lines lie inside the side; the others are centred on their
    // places, nine equal steps apart.
    const double step = static_cast<double>(side - thick) / 9;
    for (int i = 0; i <= 9; ++i) {
        const int width = i % 3 == 0 ? thick : thin;
        lines.width[i] = width;
        lines.start[i] = Round(origin + thick / 2.0 + i * step - width / 2.0);
    }
    lines.start[0] = origin;
    lines.start[9] = origin + side - thick;
    return lines;
}

// The face of `base` with an em of `em` device units on the painter's
// device. Grey-level smoothing only: coloured fringes on black digits would
// put colour into a black-and-white picture.
QFont FontWithEm(const QFont& base, double em, const QPaintDevice& device) {
    QFont font(base);
    font.setPointSizeF(std::max(0.5, em * 72.0 / device.logicalDpiY()));
    font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(font.styleStrategy() | QFont::NoSubpixelAntialias));
    return font;
}

// Draws `text` with its ink centred in `place`, in a smaller size if it
// would not fit across.
void DrawCentred(QPainter& painter, const QRectF& place, const QString& text) {
    QFontMetricsF metrics(painter.font(), painter.device());
    const double widest = place.width() * 0.9;
    const double advance = metrics.horizontalAdvance(text);
    if (advance > widest) {
        QFont smaller = painter.font();
        smaller.setPointSizeF(smaller.pointSizeF() * widest / advance);
        painter.setFont(smaller);
        metrics = QFontMetricsF(smaller, painter.device());
    }
    const QRectF ink = metrics.tightBoundingRect(text);
    painter.drawText(place.center() - ink.center(), text);
}

void DrawCandidates(QPainter& painter, const QRect& inside, const PictureCell& cell, double cellWidth) {
    const int margin = Round(cellWidth * kKeypadMargin);
    const QRect keypad = inside.adjusted(margin, margin, -margin, -margin);
    const int strikeWidth = std::max(1, Round(cellWidth * kStrikeLine));
    for (int digit = 1; digit <= 9; ++digit) {
        const bool struck = (cell.eliminated & DigitBit(digit)) != 0;
        if (!struck && (cell.candidates & DigitBit(digit)) == 0) continue;
        const QRect place = KeypadSlot(keypad, digit);
        const QColor colour = struck ? kEliminatedColour : kCandidateColour;
        painter.setPen(colour);
        DrawCentred(painter, place, QString::number(digit));
        if (struck) {
            painter.fillRect(
                QRect(place.left(), place.center().y() - strikeWidth / 2, place.width(), strikeWidth),
                colour);
        }
    }
}

void DrawConflictFrame(QPainter& painter, const QRect& inside, double cellWidth) {
    const int band = std::max(2, Round(cellWidth * kConflictFrame));
    painter.fillRect(QRect(inside.left(), inside.top(), inside.width(), band), kConflictFrameColour);
    painter.fillRect(QRect(inside.left(), inside.bottom() - band + 1, inside.width(), band),
                     kConflictFrameColour);
    painter.fillRect(QRect(inside.left(), inside.top(), band, inside.height()), kConflictFrameColour);
    painter.fillRect(QRect(inside.right() - band + 1, inside.top(), band, inside.height()),
                     kConflictFrameColour);
}

}  // namespace

void GridPicture::Paint(QPainter& painter, const QRect& area) const {
    const int side = std::min(area.width(), area.height());
    const double cellWidth = side / 9.0;
    const int thin = std::max(1, Round(cellWidth * kThinLine));
    const int thick = std::max(2, Round(cellWidth * kThickLine));
    const Lines columns = LinesAcross(area.left(), side, thin, thick);
    const Lines rows = LinesAcross(area.top(), side, thin, thick);
    const QPaintDevice& device = *painter.device();
    const QFont digitFont = FontWithEm(font, cellWidth * kDigitSize, device);
    const QFont candidateFont = FontWithEm(font, cellWidth * kCandidateSize, device);

    painter.save();
    // Fills on whole device units need no smoothing; the text gets it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (int k = 0; k < kCellCount; ++k) {
        const PictureCell& cell = cells[static_cast<std::size_t>(k)];
        const int row = k / 9;
        const int col = k % 9;
        const QRect inside(QPoint(columns.CellStart(col), rows.CellStart(row)),
                           QPoint(columns.CellEnd(col) - 1, rows.CellEnd(row) - 1));
        painter.fillRect(inside, ToQColor(cell.colours.background));
        if (!cell.text.isEmpty()) {
            painter.setFont(digitFont);
            painter.setPen(ToQColor(cell.colours.text));
            DrawCentred(painter, inside, cell.text);
        } else if ((cell.candidates | cell.eliminated) != 0) {
            painter.setFont(candidateFont);
            DrawCandidates(painter, inside, cell, cellWidth);
        }
        if (cell.conflict) DrawConflictFrame(painter, inside, cellWidth);
    }
    // The thick lines last, over the ends of the thin ones.
    for (const bool thickLines : {false, true}) {
        for (int i = 0; i <= 9; ++i) {
            if ((i % 3 == 0) != thickLines) continue;
            painter.fillRect(QRect(columns.start[i], area.top(), columns.width[i], side), Qt::black);
            painter.fillRect(QRect(area.left(), rows.start[i], side, rows.width[i]), Qt::black);
        }
    }
    painter.restore();
}

void GridPicture::PaintOnPage(QPainter& painter, const QRect& page) const {
    const double unitsPerMillimetre = painter.device()->logicalDpiX() / 25.4;
    const int side = std::min({page.width(), page.height(), Round(kLargestOnPaper * unitsPerMillimetre)});
    QRect area(0, 0, side, side);
    area.moveCenter(page.center());
    Paint(painter, area);
}

}  // namespace vexa::ui
