#pragma once

#include <QLineEdit>

#include "engine/placements.h"
#include "engine/cell.h"
#include "dialog/cell_palettes.h"

namespace vexa::ui {

// The edit box of one cell. Whenever it is painted it asks the colour rule
// for its cell's colours, so the colours always follow the board, never the
// typed text. Hovering a digit the singles rule found shows why it stands,
// as long as the box still shows that digit. Full-width digits (０-９)
// become ASCII digits as they enter the box.
class CellBox final : public QLineEdit {
   public:
    CellBox(const Cell& cell, const CellReason& reason, const CellPalettes& palettes, QWidget* parent);

    // The tooltip text of the box right now: the reason for a found digit
    // the box still shows, empty otherwise.
    QString ReasonText() const;

   protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

   private:
    const Cell& m_cell;
    const CellReason& m_reason;
    const CellPalettes& m_palettes;
    int m_paletteIndex = -1;  // palette in use; -1 before the first paint
};

}  // namespace vexa::ui
