/*
 * Converts dialog units to pixels from two base sizes measured on a font, with one scale for both
 * axes, and widens labels whose text outgrows their place.
 */
#include "dialog/dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

namespace vexa::ui {
namespace {

// Multiplies and divides, then scales, with rounding to the nearest
// integer. A scale of 1 changes nothing: the product is exact.
int ScaleRounded(int units, int base, int divisor, double scale) {
    // Worked in double, so halves survive until the one rounding: 21 units at base 6 and divisor 4
    // are 31.5, hence 32.
    return static_cast<int>(std::lround(static_cast<double>(units) * base / divisor * scale));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& dialogFont) {
    const QFontMetrics metrics(dialogFont);
    // The average width of the 52 Latin letters, rounded.
    const int lettersWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the width of a letter pair, rounding up: 338 / 26 = 13 gives 7.
    m_baseX = (lettersWidth / 26 + 1) / 2;
    m_baseY = metrics.height();
}

DialogUnits DialogUnits::ScaledBy(double factor) const {
    DialogUnits scaled = *this;
    scaled.m_scale *= factor;
    return scaled;
}

int DialogUnits::ToPixelsX(int units) const { return ScaleRounded(units, m_baseX, 4, m_scale); }
int DialogUnits::ToPixelsY(int units) const { return ScaleRounded(units, m_baseY, 8, m_scale); }

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return {ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height)};
}

QSize DialogUnits::ToPixels(int width, int height) const { return {ToPixelsX(width), ToPixelsY(height)}; }

QRect WidenedToFit(const QRect& place, int textWidth, bool centred, int left, int right) {
    if (textWidth <= place.width()) return place;
    QRect widened = place;
    if (centred) {
        const int grow = textWidth - place.width();
        widened.setLeft(std::max(left, place.left() - (grow + 1) / 2));
        widened.setRight(std::min(right, widened.left() + textWidth - 1));
        // Where the right limit cut the label short, the left edge takes up the rest: for a place
        // of 100 to 119, a 31-pixel text and a limit of 120, the left edge moves from 94 to 90.
        widened.setLeft(std::max(left, widened.right() - textWidth + 1));
    } else {
        widened.setRight(std::min(right, place.left() + textWidth - 1));
    }
    return widened;
}

}  // namespace vexa::ui
