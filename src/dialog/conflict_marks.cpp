#include "dialog/conflict_marks.h"

#include <QCoreApplication>
#include <QStringList>

#include "dialog/cell_box.h"
#include "presentation/box_text.h"

namespace vexa::ui {
namespace {

constexpr char kContext[] = "vexa::ui::ConflictMarks";

// One sentence for each kind of unit, in the order of PairUnit: %1 the
// unit's number (1..9), %2 the digit, %3 how many cells hold it (a word
// from kCountWords).
const char* const kUnitTexts[] = {
    QT_TRANSLATE_NOOP("vexa::ui::ConflictMarks", "%1 行目に %2 が %3 個あります。"),
    QT_TRANSLATE_NOOP("vexa::ui::ConflictMarks", "%1 列目に %2 が %3 個あります。"),
    QT_TRANSLATE_NOOP("vexa::ui::ConflictMarks", "%1 番目のブロックに %2 が %3 個あります。"),
};
// A count of 2 to 9 as the sentences above put it: the number in Japanese,
// a word in English ("two 5s"). The disambiguation tells translators what
// the lone numbers are.
struct CountWord {
    const char* source;
    const char* disambiguation;
};
const CountWord kCountWords[] = {
    QT_TRANSLATE_NOOP3("vexa::ui::ConflictMarks", "2", "count of a repeated digit"),
    QT_TRANSLATE_NOOP3("vexa::ui::ConflictMarks", "3", "count of a repeated digit"),
    QT_TRANSLATE_NOOP3("vexa::ui::ConflictMarks", "4", "count of a repeated digit"),
    QT_TRANSLATE_NOOP3("vexa::ui::ConflictMarks", "5", "count of a repeated digit"),
    QT_TRANSLATE_NOOP3("vexa::ui::ConflictMarks", "6", "count of a repeated digit"),
    QT_TRANSLATE_NOOP3("vexa::ui::ConflictMarks", "7", "count of a repeated digit"),
    QT_TRANSLATE_NOOP3("vexa::ui::ConflictMarks", "8", "count of a repeated digit"),
    QT_TRANSLATE_NOOP3("vexa::ui::ConflictMarks", "9", "count of a repeated digit"),
};

// The value the analysis would read from a box's text.
std::int32_t ValueOf(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return ReadCellNumber({utf8.constData(), static_cast<std::size_t>(utf8.size())});
}

}  // namespace

ConflictMarks::~ConflictMarks() {
    for (const QMetaObject::Connection& connection : m_connections) QObject::disconnect(connection);
}

void ConflictMarks::Follow(const std::array<CellBox*, kCellCount>& boxes) {
    m_boxes = boxes;
    for (int cell = 0; cell < kCellCount; ++cell) {
        CellBox* box = m_boxes[static_cast<std::size_t>(cell)];
        m_values[static_cast<std::size_t>(cell)] = ValueOf(box->text());
        m_connections[static_cast<std::size_t>(cell)] =
            QObject::connect(box, &QLineEdit::textChanged, box,
                             [this, cell](const QString& text) { TextChanged(cell, text); });
    }
    m_conflicts = GridConflicts(m_values);
}

void ConflictMarks::TextChanged(int cell, const QString& text) {
    const std::int32_t value = ValueOf(text);
    std::int32_t& stored = m_values[static_cast<std::size_t>(cell)];
    if (value == stored) return;
    stored = value;
    const GridConflicts before = m_conflicts;
    m_conflicts = GridConflicts(m_values);
    // Only the boxes of the changed cell's row, column and box can change
    // their mark; repainting those whose mark did is enough.
    for (int k = 0; k < kCellCount; ++k) {
        if (before.InConflict(k) != m_conflicts.InConflict(k)) m_boxes[static_cast<std::size_t>(k)]->update();
    }
}

QString ConflictText(const GridConflicts& conflicts, int cell) {
    QStringList lines;
    for (const Repeat& repeat : conflicts.RepeatsOf(cell)) {
        if (repeat.count < 2) continue;
        const CountWord& word = kCountWords[repeat.count - 2];
        const QString count = QCoreApplication::translate(kContext, word.source, word.disambiguation);
        lines << QCoreApplication::translate(kContext, kUnitTexts[static_cast<int>(repeat.kind)])
                     .arg(QString::number(repeat.unit + 1), QString::number(repeat.digit), count);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace vexa::ui
