// The dialog's data exchange: the cell values and both levels to the boxes
// at start, and back from the boxes, validated, when Enter asks to end.
#include <QLineEdit>

#include "engine/messages.h"
#include "engine/text_conversion.h"
#include "dialog/main_dialog.h"

namespace vexa {
namespace {

std::optional<std::int32_t> ScanBox(const QLineEdit& edit) {
    const QByteArray utf8 = edit.text().toUtf8();
    return ScanInteger({utf8.constData(), static_cast<std::size_t>(utf8.size())});
}

}  // namespace

void CVexaDlg::OnOK() {
    if (DoDataExchange(Exchange::FromControls)) accept();
}

bool CVexaDlg::DoDataExchange(Exchange direction) {
    Board& board = m_engine.board();
    if (direction == Exchange::ToControls) {
        for (int k = 0; k < kCellCount; ++k) SetCellText(k, FormatInt(board.cells[k].value).view());
        SetLevelText(LevelBox::Solve, FormatInt(board.solveLevel).view());
        SetLevelText(LevelBox::Problem, FormatInt(board.problemLevel).view());
        return true;
    }
    // Boxes in row-major order; each value is stored before its range is
    // checked, and values stored before a failing box keep their contents.
    for (int k = 0; k < kCellCount; ++k) {
        QLineEdit& edit = *m_cellEdits[static_cast<std::size_t>(k)];
        const std::optional<std::int32_t> number = ScanBox(edit);
        if (!number) {
            RefuseBox(edit, msg::kNotAnInteger);
            return false;
        }
        board.cells[k].value = *number;
        if (*number < 0 || *number > 9) {
            RefuseBox(edit, msg::kOutOfRange);
            return false;
        }
    }
    return ExchangeLevelFromControl(*m_solveLevelEdit, board.solveLevel) &&
           ExchangeLevelFromControl(*m_problemLevelEdit, board.problemLevel);
}

bool CVexaDlg::ExchangeLevelFromControl(QLineEdit& edit, std::int32_t& level) {
    const std::optional<std::int32_t> number = ScanBox(edit);
    if (!number) {
        RefuseBox(edit, msg::kNotAnInteger);
        return false;
    }
    level = *number;  // levels have no range
    return true;
}

void CVexaDlg::RefuseBox(QLineEdit& edit, std::string_view message) {
    ShowMessage(message);
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
}

}  // namespace vexa
