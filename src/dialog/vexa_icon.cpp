/*
 * Paints the icon from proportions of the requested size, in layers: coloured squares, the centre
 * mark, the inner lines, then the frame. The image is the one source; the pixmap converts it and
 * the icon collects one pixmap for each listed size.
 */
#include "dialog/vexa_icon.h"

#include <QPainter>
#include <array>

#include "presentation/colour_rule.h"

namespace vexa::ui {
namespace {

QColor ToQColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace

QImage DrawVexaIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // At size 48 the margin is 3, the frame 42 wide and a cell 14.
    const qreal margin = size / 16.0;
    const QRectF frame(margin, margin, size - 2 * margin, size - 2 * margin);
    const qreal cell = frame.width() / 3;
    // Given cells green-yellow, a found cell blue-violet with a red mark,
    // the rest white: the colours the grid itself uses.
    const std::array<Rgb, 9> fills{kGivenBackground, kEmptyBackground,  kGivenBackground,
                                   kEmptyBackground, kFilledBackground, kEmptyBackground,
                                   kGivenBackground, kEmptyBackground,  kGivenBackground};
    for (int i = 0; i < 9; ++i) {
        // Square i lies in column i % 3 and row i / 3: i = 5 is the last square of the middle row.
        const QRectF square(frame.left() + (i % 3) * cell, frame.top() + (i / 3) * cell, cell, cell);
        painter.fillRect(square, ToQColor(fills[static_cast<std::size_t>(i)]));
    }
    const qreal dot = cell / 2.6;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(kFoundText));
    // drawEllipse takes radii, so the diameter is halved.
    painter.drawEllipse(frame.center(), dot / 2, dot / 2);

    painter.setBrush(Qt::NoBrush);
    // The lower bound keeps the lines at least one pixel wide below size 24.
    painter.setPen(QPen(QColor(40, 40, 60), qMax(1.0, size / 24.0)));
    for (int i = 1; i < 3; ++i) {
        painter.drawLine(QPointF(frame.left() + i * cell, frame.top()),
                         QPointF(frame.left() + i * cell, frame.bottom()));
        painter.drawLine(QPointF(frame.left(), frame.top() + i * cell),
                         QPointF(frame.right(), frame.top() + i * cell));
    }
    // Drawn last, the thicker frame covers the ends of the inner lines.
    painter.setPen(QPen(QColor(40, 40, 60), qMax(2.0, size / 12.0)));
    painter.drawRoundedRect(frame, size / 16.0, size / 16.0);
    painter.end();
    return image;
}

QPixmap DrawVexaIcon(int size) { return QPixmap::fromImage(DrawVexaIconImage(size)); }

QIcon VexaIcon() {
    QIcon icon;
    // Each size is drawn afresh, not scaled from another.
    for (const int size : kVexaIconSizes) icon.addPixmap(DrawVexaIcon(size));
    return icon;
}

}  // namespace vexa::ui
