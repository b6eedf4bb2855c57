#include "ui/cell_box.h"

#include "ui/colour_rule.h"

namespace vexa::ui {

CellBox::CellBox(const Cell& cell, const CellPalettes& palettes, QWidget* parent)
    : QLineEdit(parent), m_cell(cell), m_palettes(palettes) {}

void CellBox::paintEvent(QPaintEvent* event) {
    // The line edit draws its text and background from the widget palette,
    // so switch to the held palette of the cell's colours before it paints.
    // A switch only happens when the colours changed since the last paint.
    const int index = CellPalettes::IndexOf(ColoursFor(m_cell));
    if (index != m_paletteIndex) {
        m_paletteIndex = index;
        setPalette(m_palettes.At(index));
    }
    QLineEdit::paintEvent(event);
}

}  // namespace vexa::ui
