#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <vector>

#include "dialog/dialog_template.h"
#include "dialog/dialog_units.h"

namespace vexa::ui {

// How much a pane laid out for `least` pixels grows in a window of `window`
// pixels: as much as it can while it fits both ways, the same factor across
// and down, never below 1.
double PaneScale(QSize window, QSize least);

// Where a pane of `pane` pixels stands in a window of `window` pixels:
// centred, an odd pixel left over after it, never above or left of the
// window's corner.
QRect CentredPane(QSize window, QSize pane);

// The pixel width of a line drawn `width` pixels wide at scale 1, at
// `scale`: grown with the layout, never thinner than at scale 1.
int ScaledLineWidth(int width, double scale);

// Lays the main dialog's controls out on its pane, grown with the window:
// enlarged or maximised, every control's place and size, the fonts, the
// frames' lines and the cell boxes' repeat frames grow by one factor (see
// PaneScale), so the dialog keeps the template's proportions instead of
// leaving a small grid in the middle. The pane is centred where the window's
// shape differs from the template's. At the template's size, the window's
// least, the layout is exactly the template's, pixel for pixel.
//
// It follows the window's size on its own (it watches the window's resize
// events) and lives as the window's child.
class PaneScaling final : public QObject {
   public:
    // `units` are those of the dialog font at scale 1. The window's least
    // and first size become the template's.
    PaneScaling(QWidget& window, QWidget& pane, const DialogUnits& units);

    // `control`, a child of the pane, stands at `entry`'s place from now on,
    // at every scale, and keeps its font (its own, or else the pane's) grown
    // by the scale. A static text translated wider than the template's
    // Japanese takes the room it needs beside it (see WidenedToFit).
    void Place(QWidget& control, const ControlEntry& entry);

    // Lays the pane out for the window's size now; the window's resizes do
    // the same from then on.
    void Apply();

    double scale() const { return m_scale; }
    // The template's size in pixels at scale 1: the window's least.
    QSize leastSize() const { return m_least; }

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    struct Placed {
        QPointer<QWidget> control;
        const ControlEntry* entry;
        bool ownFont;  // else the pane's, inherited
        QFont font;    // at scale 1
    };
    // Every control's place, font and line widths at `scale`.
    void LayOut(double scale);
    void PlaceControl(const Placed& placed, const DialogUnits& units) const;

    QWidget& m_window;
    QWidget& m_pane;
    DialogUnits m_units;  // at scale 1
    QFont m_paneFont;     // at scale 1
    QSize m_least;
    double m_scale = 0;  // 0 before the first layout
    std::vector<Placed> m_placed;
};

}  // namespace vexa::ui
