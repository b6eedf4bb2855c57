#include "dialog/pane_scaling.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "dialog/cell_box.h"

namespace vexa::ui {
namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A font grown by `scale`; at scale 1 the very font given.
QFont ScaledFont(const QFont& font, double scale) {
    if (scale == 1.0) return font;
    QFont scaled = font;
    if (font.pointSizeF() > 0) {
        scaled.setPointSizeF(font.pointSizeF() * scale);
    } else {
        scaled.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
    }
    return scaled;
}

// The frames around boxes 0, 2, 4, 6 and 8: a plain line in the platform's
// mid tone, since some styles draw a title-less frame too faintly to mark
// the grid's boxes.
QString FrameStyleSheet(int lineWidth) {
    return QStringLiteral("QGroupBox { border: %1px solid palette(mid); }").arg(lineWidth);
}

}  // namespace

double PaneScale(QSize window, QSize least) {
    const double across = static_cast<double>(window.width()) / least.width();
    const double down = static_cast<double>(window.height()) / least.height();
    return std::max(1.0, std::min(across, down));
}

QRect CentredPane(QSize window, QSize pane) {
    return {std::max(0, (window.width() - pane.width()) / 2),
            std::max(0, (window.height() - pane.height()) / 2), pane.width(), pane.height()};
}

int ScaledLineWidth(int width, double scale) {
    return std::max(width, static_cast<int>(std::lround(width * scale)));
}

PaneScaling::PaneScaling(QWidget& window, QWidget& pane, const DialogUnits& units)
    : QObject(&window),
      m_window(window),
      m_pane(pane),
      m_units(units),
      m_paneFont(window.font()),
      m_least(units.ToPixels(kMainDialogSize.width, kMainDialogSize.height)) {
    // The pane's font is the window's, set in full: a font set in part
    // would take the rest from whatever the pane inherits when it is set.
    m_paneFont.setResolveMask(QFont::AllPropertiesResolved);
    // Shrinking hides no control; a window manager that tiles or maximises
    // windows still gets a window it can size.
    m_window.setMinimumSize(m_least);
    m_window.resize(m_least);
    m_window.installEventFilter(this);
}

void PaneScaling::Place(QWidget& control, const ControlEntry& entry) {
    m_placed.push_back({&control, &entry, control.testAttribute(Qt::WA_SetFont), control.font()});
    if (m_scale != 0) PlaceControl(m_placed.back(), m_units.ScaledBy(m_scale));
}

void PaneScaling::Apply() {
    const double scale = PaneScale(m_window.size(), m_least);
    if (scale != m_scale) LayOut(scale);
    // Rounding may make the grown pane a pixel larger than the window that
    // holds it; the pane's edges hold no control.
    const QSize pane = m_units.ScaledBy(scale)
                           .ToPixels(kMainDialogSize.width, kMainDialogSize.height)
                           .boundedTo(m_window.size().expandedTo(m_least));
    m_pane.setGeometry(CentredPane(m_window.size(), pane));
}

bool PaneScaling::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::Resize) Apply();
    return QObject::eventFilter(watched, event);
}

void PaneScaling::LayOut(double scale) {
    m_scale = scale;
    // Fonts first: a widened label's room depends on its font.
    m_pane.setFont(ScaledFont(m_paneFont, scale));
    const DialogUnits units = m_units.ScaledBy(scale);
    for (const Placed& placed : m_placed) PlaceControl(placed, units);
}

void PaneScaling::PlaceControl(const Placed& placed, const DialogUnits& units) const {
    QWidget* control = placed.control;
    if (control == nullptr) return;
    const ControlEntry& entry = *placed.entry;
    const double scale = units.scale();
    if (placed.ownFont) control->setFont(ScaledFont(placed.font, scale));
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        const QString sheet = FrameStyleSheet(ScaledLineWidth(1, scale));
        if (frame->styleSheet() != sheet) {
            frame->setStyleSheet(sheet);
            // A style sheet set anew leaves the frame with the application's
            // font rather than the one it inherited: it gets the pane's back.
            frame->setFont(m_pane.font());
        }
    }
    if (auto* box = dynamic_cast<CellBox*>(control))
        box->SetConflictFrameWidth(ScaledLineWidth(kConflictFrameWidth, scale));

    QRect place = units.ToPixels(entry.x, entry.y, entry.width, entry.height);
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label != nullptr && label->text() != FromUtf8(entry.text)) {
        // A translated label may need more room than the template gives its
        // Japanese text: it takes it from the free space beside it.
        const int margin = units.ToPixelsX(kLabelMargin);
        place = WidenedToFit(place, label->fontMetrics().horizontalAdvance(label->text()),
                             (entry.styles & kCentred) != 0, margin,
                             units.ToPixelsX(kMainDialogSize.width) - margin - 1);
    }
    control->setGeometry(place);
}

}  // namespace vexa::ui
