#include "dialog/cell_box.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

#include "dialog/language_choice.h"
#include "presentation/colour_rule.h"
#include "presentation/reason_texts.h"

namespace vexa::ui {
namespace {

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Where the digits' ink lies, relative to the baseline: the same for every
// digit, so that the candidates of a box share their baselines.
QRect DigitInk(const QFontMetrics& metrics) {
    return metrics.tightBoundingRect(QStringLiteral("0123456789"));
}

// How many rows of pixels the shortest of the digits 1 to 9 covers, drawn
// in `font` at a whole-pixel baseline as the candidates are: a row counts
// where some pixel is at least a quarter covered. The font's metrics alone
// may promise a pixel that antialiasing leaves all but blank.
int ShortestDigitRows(const QFont& font) {
    const QFontMetrics metrics(font);
    const QRect ink = DigitInk(metrics);
    constexpr int kMargin = 2;
    QImage image(2 * metrics.horizontalAdvance(u'0') + 2 * kMargin, ink.height() + 2 * kMargin,
                 QImage::Format_RGB32);
    int shortest = image.height();
    for (int d = 1; d <= 9; ++d) {
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(kMargin, kMargin - ink.top()), QString::number(d));
        }
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            if (std::any_of(line, line + image.width(), [](QRgb pixel) { return qGray(pixel) <= 191; }))
                ++rows;
        }
        shortest = std::min(shortest, rows);
    }
    return shortest;
}

// The candidate font last worked out, and the box font and height it was
// for: the 81 boxes share both, so the search runs once for each size of
// the layout rather than once for each box.
struct CandidateFontMemo {
    QFont boxFont;
    int boxHeight = -1;
    QFont font;
};
CandidateFontMemo& LastCandidateFont() {
    static CandidateFontMemo memo;
    return memo;
}

// Cleans text as it enters the box, however it comes: keys, an input
// method, a paste, a drop or setText. The full-width digits ０-９ (what a
// Japanese input method types) become ASCII digits, one character for one,
// and the invisible format characters (category Cf: zero-width spaces and
// joiners, direction marks, byte order marks, tags) are dropped: a box
// must hold what it shows, and "5" behind a zero-width space would read as
// no number. The cursor keeps its place in the text that stays. Every text
// stays acceptable: the box takes any text.
class CellTextValidator final : public QValidator {
   public:
    using QValidator::QValidator;

    State validate(QString& input, int& cursor) const override {
        qsizetype kept = 0;
        int keptBeforeCursor = cursor;
        for (qsizetype i = 0; i < input.size();) {
            // Whole code points: some format characters lie outside the basic plane.
            const char32_t ch =
                input.at(i).isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()
                    ? QChar::surrogateToUcs4(input.at(i), input.at(i + 1))
                    : input.at(i).unicode();
            const qsizetype width = QChar::requiresSurrogates(ch) ? 2 : 1;
            if (QChar::category(ch) == QChar::Other_Format) {
                if (i < cursor) keptBeforeCursor -= static_cast<int>(std::min<qsizetype>(width, cursor - i));
            } else if (ch >= U'０' && ch <= U'９') {
                input[kept++] = QChar(u'0' + (ch - U'０'));
            } else {
                for (qsizetype j = 0; j < width; ++j) input[kept++] = input.at(i + j);
            }
            i += width;
        }
        input.truncate(kept);
        cursor = keptBeforeCursor;
        return Acceptable;
    }
};

}  // namespace

CellBox::CellBox(int index, const Cell& cell, const CellReason& reason, const CellPalettes& palettes,
                 const CandidateDisplay& candidates, const ConflictMarks& conflicts, const HintMark& hint,
                 QWidget* parent)
    : QLineEdit(parent),
      m_index(index),
      m_cell(cell),
      m_reason(reason),
      m_palettes(palettes),
      m_candidates(candidates),
      m_conflicts(conflicts),
      m_hint(hint) {
    setValidator(new CellTextValidator(this));
}

QString CellBox::ReasonText() const {
    // Only a red digit has a reason to show, and only while the box still
    // shows that digit: once it is typed over or erased, the reason speaks
    // of a digit that is no longer there. (The colours follow the board
    // until the next press; the reason would be wrong, not just stale.)
    if (!m_cell.found || !m_reason.known()) return {};
    if (text() != QString(QChar(u'0' + m_reason.digit))) return {};
    return Utf8(vexa::ReasonText(m_reason, InstalledLanguage()));
}

bool CellBox::ShowsCandidates() const {
    return m_candidates.shown && m_candidates.engine.hasPressCandidates() && m_cell.value == 0 &&
           text().isEmpty();
}

QString CellBox::EliminationText() const {
    if (!ShowsCandidates()) return {};
    QStringList lines;
    for (const PairElimination& e : m_candidates.engine.lastPressEliminations().entries()) {
        if (e.cell != m_index) continue;
        lines << Utf8(vexa::EliminationText(e, InstalledLanguage()));
    }
    return lines.join(QLatin1Char('\n'));
}

bool CellBox::InConflict() const { return m_conflicts.conflicts().InConflict(m_index); }

QString CellBox::ConflictText() const { return ui::ConflictText(m_conflicts.conflicts(), m_index); }

QString CellBox::ToolTipText() const {
    // Eliminations are shown in empty boxes only, reasons and conflicts in
    // boxes with a digit: at most two of the three.
    QStringList parts;
    for (const QString& part : {ConflictText(), ReasonText(), EliminationText()}) {
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(QLatin1Char('\n'));
}

bool CellBox::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLineEdit::event(event);
    const QString text = ToolTipText();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
    }
    return true;
}

QRect KeypadSlot(const QRect& keypad, int digit) {
    const int i = (digit - 1) % 3;
    const int j = (digit - 1) / 3;
    const int x0 = keypad.left() + keypad.width() * i / 3;
    const int x1 = keypad.left() + keypad.width() * (i + 1) / 3;
    const int y0 = keypad.top() + keypad.height() * j / 3;
    const int y1 = keypad.top() + keypad.height() * (j + 1) / 3;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRect CellBox::CandidateRect(int digit) const {
    // The keypad fills the box inside its frame.
    return KeypadSlot(rect().adjusted(3, 2, -3, -2), digit);
}

QFont CellBox::CandidateFont() const {
    CandidateFontMemo& memo = LastCandidateFont();
    if (memo.boxHeight == height() && memo.boxFont == font()) return memo.font;
    QFont small = font();
    small.setBold(false);
    // A digit's ink is about three quarters of its font's size: the search
    // starts below what is wanted and grows the font until every digit is
    // as tall, in whole pixels. Twice the keypad's row is more than enough.
    const int wanted = (height() + 3) / 4;
    const int largest = std::max(wanted, 2 * CandidateRect(5).height());
    int size = std::max(6, wanted);
    for (; size < largest; ++size) {
        small.setPixelSize(size);
        if (ShortestDigitRows(small) >= wanted) break;
    }
    small.setPixelSize(size);
    memo = {font(), height(), small};
    return small;
}

void CellBox::PaintCandidates() {
    const DigitMask candidates = m_candidates.engine.CandidatesAfterPress(m_index);
    const DigitMask eliminated = m_candidates.engine.PairEliminatedInPress(m_index);
    if ((candidates | eliminated) == 0) return;
    QPainter painter(this);
    const QFont small = CandidateFont();
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const QRect ink = DigitInk(metrics);
    for (int d = 1; d <= 9; ++d) {
        const bool struck = (eliminated & DigitBit(d)) != 0;
        if (!struck && (candidates & DigitBit(d)) == 0) continue;
        const QRect place = CandidateRect(d);
        const QColor colour = struck ? kEliminatedColour : kCandidateColour;
        painter.setPen(colour);
        // The ink, not the font's line, centred in the place: the digits are
        // nearly as tall as the place, and a line's ascent and descent
        // would push them off it.
        const QString digit = QString::number(d);
        const int x = place.left() + (place.width() - metrics.horizontalAdvance(digit)) / 2;
        const int baseline = place.top() + (place.height() - ink.height()) / 2 - ink.top();
        painter.drawText(QPoint(x, baseline), digit);
        if (struck) {
            // Across the whole place, so that the line reads at any size.
            const int y = place.center().y();
            painter.drawLine(place.left(), y, place.right(), y);
        }
    }
}

QRect CellBox::ConflictFrameRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    return rect().adjusted(border, border, -border, -border);
}

void CellBox::SetConflictFrameWidth(int pixels) {
    if (pixels == m_conflictFrameWidth) return;
    m_conflictFrameWidth = pixels;
    if (InConflict()) update();
}

void CellBox::PaintFrame(const QRect& outer, int width, const QColor& colour) {
    QPainter painter(this);
    const QRect inner = outer.adjusted(width, width, -width, -width);
    // Four bands, so that no pen width or antialiasing blurs the frame.
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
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
    if (ShowsCandidates()) PaintCandidates();
    // The hint's frame is as wide as the conflict frame and grows with it.
    const int width = m_conflictFrameWidth;
    QRect frame = ConflictFrameRect();
    if (InConflict()) {
        PaintFrame(frame, width, kConflictFrameColour);
        frame.adjust(width, width, -width, -width);
    }
    if (m_hint.cell == m_index) PaintFrame(frame, width, kHintFrameColour);
}

}  // namespace vexa::ui
