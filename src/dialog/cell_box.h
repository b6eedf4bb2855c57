#pragma once

#include <QColor>
#include <QLineEdit>
#include <QRect>

#include "board/cell.h"
#include "board/placements.h"
#include "dialog/cell_palettes.h"
#include "dialog/conflict_marks.h"
#include "engine/engine.h"

namespace vexa::ui {

// Whether the boxes show the candidates of the latest press, and the engine
// that knows them. Owned by the dialog and shared by its boxes, which read it
// whenever they paint.
struct CandidateDisplay {
    explicit CandidateDisplay(const Engine& engine) : engine(engine) {}
    const Engine& engine;
    bool shown = false;
};

// Colours of the small candidate digits.
inline const QColor kCandidateColour{128, 128, 128};  // grey
inline const QColor kEliminatedColour{0, 112, 224};   // blue, struck through
// The frame of a box whose digit repeats in its row, column or box, drawn
// inside the box's border, over its background; as wide at the template's
// size, and grown with the layout (see SetConflictFrameWidth).
inline const QColor kConflictFrameColour{255, 0, 0};
inline constexpr int kConflictFrameWidth = 2;
// The frame of the box a hint points at, as wide as the conflict frame and
// inside it if there is one.
inline const QColor kHintFrameColour{0, 96, 255};

// Where digit d (1..9) stands in a 3 x 3 keypad filling `keypad`: three
// columns and three rows of equal size, 1 2 3 on top.
QRect KeypadSlot(const QRect& keypad, int digit);

// The cell the latest hint points at, or -1. Owned by the dialog and shared
// by its boxes, which read it whenever they paint.
struct HintMark {
    int cell = -1;
};

// The edit box of one cell. Whenever it is painted it asks the colour rule
// for its cell's colours, so the colours always follow the board, never the
// typed text. Hovering a digit the singles rule found shows why it stands,
// as long as the box still shows that digit. Full-width digits (０-９)
// become ASCII digits as they enter the box, and invisible format
// characters (Unicode category Cf) are dropped.
// With the candidates shown, an empty box paints the digits its cell can
// still take in a 3 x 3 keypad layout (1 top left, 9 bottom right), and
// the digits the latest press's pair rules ruled out, struck through.
// A box whose digit repeats in its row, column or box is framed in red
// inside its border, whatever its colours, and its tooltip names the units.
// The box a hint points at is framed in blue.
class CellBox final : public QLineEdit {
   public:
    CellBox(int index, const Cell& cell, const CellReason& reason, const CellPalettes& palettes,
            const CandidateDisplay& candidates, const ConflictMarks& conflicts, const HintMark& hint,
            QWidget* parent);

    // Whether the box's digit, as the analysis would read its text, repeats
    // in its row, column or box.
    bool InConflict() const;
    // One line for each of its row, column and box that holds its digit
    // more than once; empty when the box is in no conflict.
    QString ConflictText() const;
    // The tooltip: the conflict lines, then the reason for a found digit
    // (or, in an empty box, the eliminations). Empty for none.
    QString ToolTipText() const;
    // The area inside the box's border; the conflict frame fills its
    // outermost conflictFrameWidth() pixels.
    QRect ConflictFrameRect() const;
    int conflictFrameWidth() const { return m_conflictFrameWidth; }
    // The conflict frame's width in pixels, for a layout grown with its
    // window; kConflictFrameWidth until set.
    void SetConflictFrameWidth(int pixels);

    // The reason for a found digit the box still shows, for the tooltip;
    // empty otherwise.
    QString ReasonText() const;
    // With the candidates shown and the box empty: one line for each digit
    // the latest press's pair rules ruled out here, naming the pair. Empty
    // otherwise.
    QString EliminationText() const;
    // Whether the box paints candidates right now: they are shown, the
    // latest press marked them, the cell holds no value and the box no text.
    bool ShowsCandidates() const;
    // Where digit d (1..9) of the keypad layout is painted, in box pixels.
    QRect CandidateRect(int digit) const;
    // The font of the candidate digits: the smallest whose digits stand at
    // least a quarter of the box's height, so that they stay readable at
    // any size of the box.
    QFont CandidateFont() const;

   protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

   private:
    void PaintCandidates();
    // A frame of `width` pixels of `colour` just inside `outer`.
    void PaintFrame(const QRect& outer, int width, const QColor& colour);

    int m_index;
    const Cell& m_cell;
    const CellReason& m_reason;
    const CellPalettes& m_palettes;
    const CandidateDisplay& m_candidates;
    const ConflictMarks& m_conflicts;
    const HintMark& m_hint;
    int m_paletteIndex = -1;  // palette in use; -1 before the first paint
    int m_conflictFrameWidth = kConflictFrameWidth;
};

}  // namespace vexa::ui
