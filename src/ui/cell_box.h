#pragma once

#include <QLineEdit>

#include "board/cell.h"
#include "ui/cell_palettes.h"

namespace vexa::ui {

// The edit box of one cell. Whenever it is painted it asks the colour rule
// for its cell's colours, so the colours always follow the board, never the
// typed text.
class CellBox final : public QLineEdit {
   public:
    CellBox(const Cell& cell, const CellPalettes& palettes, QWidget* parent);

   protected:
    void paintEvent(QPaintEvent* event) override;

   private:
    const Cell& m_cell;
    const CellPalettes& m_palettes;
    int m_paletteIndex = -1;  // palette in use; -1 before the first paint
};

}  // namespace vexa::ui
