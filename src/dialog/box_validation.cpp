// Ending with Enter: every box is checked and stored before the dialog may
// end; cancelling ends it at once.
#include <QLineEdit>

#include "dialog/language_choice.h"
#include "dialog/main_dialog.h"
#include "presentation/box_text.h"
#include "presentation/message_texts.h"

namespace vexa {
namespace {

std::optional<std::int32_t> ScanBox(const QLineEdit& box) {
    const QByteArray utf8 = box.text().toUtf8();
    return ScanInteger({utf8.constData(), static_cast<std::size_t>(utf8.size())});
}

}  // namespace

void MainDialog::accept() {
    if (CheckAndStoreBoxes()) QDialog::accept();
}

void MainDialog::reject() { QDialog::reject(); }

bool MainDialog::CheckAndStoreBoxes() {
    Board& board = engine().board();
    // Boxes in row-major order; each value is stored before its range is
    // checked, and values stored before a failing box keep their contents.
    for (int k = 0; k < kCellCount; ++k) {
        QLineEdit& box = *m_cellBoxes[static_cast<std::size_t>(k)];
        const std::optional<std::int32_t> number = ScanBox(box);
        if (!number) {
            RefuseBox(box, ui::UiMessage(DialogMessageId::NotAnInteger));
            return false;
        }
        board.cells[k].value = *number;
        if (*number < 0 || *number > 9) {
            RefuseBox(box, ui::UiMessage({MessageId::OutOfRange}));
            return false;
        }
    }
    return CheckAndStoreLevel(*m_solveLevelBox, board.solveLevel) &&
           CheckAndStoreLevel(*m_problemLevelBox, board.problemLevel);
}

bool MainDialog::CheckAndStoreLevel(QLineEdit& box, std::int32_t& level) {
    const std::optional<std::int32_t> number = ScanBox(box);
    if (!number) {
        RefuseBox(box, ui::UiMessage(DialogMessageId::NotAnInteger));
        return false;
    }
    level = *number;  // levels have no range
    return true;
}

void MainDialog::RefuseBox(QLineEdit& box, const QString& message) {
    ShowMessageBox(message, false);
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
}

}  // namespace vexa
