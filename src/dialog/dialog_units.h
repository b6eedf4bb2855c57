#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace vexa::ui {

// Converts dialog units to pixels from a dialog font, as dialog templates
// expect: a horizontal unit is a quarter of the font's average character
// width, a vertical unit an eighth of its character height. Units may be
// scaled as a whole, for a layout grown with its window.
class DialogUnits {
   public:
    explicit DialogUnits(const QFont& dialogFont);
    // Units of a font with the given average character width and height, in
    // pixels.
    DialogUnits(int averageCharWidth, int charHeight) : m_baseX(averageCharWidth), m_baseY(charHeight) {}

    // The same units grown by `factor`: a layout in them is this one
    // enlarged, each place rounded to pixels once. A factor of 1 gives
    // exactly these units' pixels.
    DialogUnits ScaledBy(double factor) const;

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;

    int averageCharWidth() const { return m_baseX; }
    int charHeight() const { return m_baseY; }
    double scale() const { return m_scale; }

   private:
    int m_baseX;
    int m_baseY;
    double m_scale = 1.0;
};

// The place of a one-line label widened, if need be, so that a text
// `textWidth` pixels wide fits: a left-aligned label grows to the right, a
// centred one to both sides, into the free room between `left` and `right`
// (pixels). A label already wide enough keeps its place.
QRect WidenedToFit(const QRect& place, int textWidth, bool centred, int left, int right);

}  // namespace vexa::ui
