#include "dialog/cell_box.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QValidator>

#include "engine/colour_rule.h"

namespace vexa::ui {
namespace {

// Turns the full-width digits ０-９ (what a Japanese input method types)
// into ASCII digits as they enter the box, however they come: keys, an
// input method, a paste, a drop or setText. One character stays one
// character, so the cursor keeps its place. Every text stays acceptable:
// the box takes any text.
class AsciiDigitsValidator final : public QValidator {
   public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*cursor*/) const override {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const char16_t ch = input.at(i).unicode();
            if (ch >= u'０' && ch <= u'９') input[i] = QChar(u'0' + (ch - u'０'));
        }
        return Acceptable;
    }
};

}  // namespace

CellBox::CellBox(const Cell& cell, const CellReason& reason, const CellPalettes& palettes, QWidget* parent)
    : QLineEdit(parent), m_cell(cell), m_reason(reason), m_palettes(palettes) {
    setValidator(new AsciiDigitsValidator(this));
}

QString CellBox::ReasonText() const {
    // Only a red digit has a reason to show, and only while the box still
    // shows that digit: once it is typed over or erased, the reason speaks
    // of a digit that is no longer there. (The colours follow the board
    // until the next press; the reason would be wrong, not just stale.)
    if (!m_cell.found || !m_reason.known()) return {};
    if (text() != QString(QChar(u'0' + m_reason.digit))) return {};
    return QString::fromStdString(DescribeReason(m_reason));
}

bool CellBox::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLineEdit::event(event);
    const QString text = ReasonText();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
    }
    return true;
}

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
