#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "board/board.h"
#include "presentation/conflicts.h"

namespace vexa::ui {

class CellBox;

// The digits that repeat in a row, column or box of the grid as the boxes
// show it, kept up to date as the box texts change: typed, pasted, loaded,
// cleared, or written by a press. A box's value is what the analysis would
// read from its text. The boxes read it when they paint and for their
// tooltips; the press itself never does.
class ConflictMarks {
   public:
    ConflictMarks() = default;
    ConflictMarks(const ConflictMarks&) = delete;
    ConflictMarks& operator=(const ConflictMarks&) = delete;
    // Stops following: the boxes may outlive the marks.
    ~ConflictMarks();

    // Follows the texts of the 81 boxes from now on, starting from what
    // they hold.
    void Follow(const std::array<CellBox*, kCellCount>& boxes);

    const GridConflicts& conflicts() const { return m_conflicts; }

   private:
    // A box's text changed: its value is read anew, and every box whose
    // mark or tooltip may have changed is repainted.
    void TextChanged(int cell, const QString& text);

    std::array<CellBox*, kCellCount> m_boxes{};
    std::array<QMetaObject::Connection, kCellCount> m_connections;
    CellValues m_values{};
    GridConflicts m_conflicts;
};

// The tooltip lines of a cell's repeats, one for each of its row, column
// and box that holds its digit more than once ("1 行目に 5 が 2 個あります。"),
// in the installed language; empty for a cell in no repeat.
QString ConflictText(const GridConflicts& conflicts, int cell);

}  // namespace vexa::ui
