// The commands that press for the user: 「解 析 開 始」 by its key, 「最後まで
// 解析」, which presses until the grid is solved, and 「ヒント」, which shows
// where the next press writes without writing anything.
#include <QAction>
#include <QPushButton>
#include <QToolTip>

#include "dialog/language_choice.h"
#include "dialog/main_dialog.h"
#include "dialog/window_action.h"
#include "engine/next_step.h"
#include "presentation/reason_texts.h"

namespace vexa {
using namespace ui;

namespace {

// One press per cell and one more: enough for any grid to fill or the
// search to run, and a bound on a run whatever the grid holds.
constexpr int kMostPressesToEnd = kCellCount + 1;

bool Full(const CellValues& values) {
    for (const std::int32_t value : values) {
        if (value == 0) return false;
    }
    return true;
}

}  // namespace

void MainDialog::CreateStepActions() {
    // The button's own text, spaces and all, so the item reads as the button.
    m_analyseAction = NewWindowAction(m_analyseButton->text(), QKeySequence(Qt::Key_F5), *this);
    connect(m_analyseAction, &QAction::triggered, this, &MainDialog::analyse);
    m_analyseToEndAction = NewWindowAction(tr("最後まで解析"), QKeySequence(Qt::SHIFT | Qt::Key_F5), *this);
    connect(m_analyseToEndAction, &QAction::triggered, this, &MainDialog::analyseToEnd);
    m_hintAction = NewWindowAction(tr("ヒント"), QKeySequence(Qt::Key_F2), *this);
    connect(m_hintAction, &QAction::triggered, this, &MainDialog::showHint);
    // Whatever changes a box's text makes the hint stale.
    for (CellBox* box : m_cellBoxes) connect(box, &QLineEdit::textChanged, this, &MainDialog::ClearHint);
}

void MainDialog::analyseToEnd() {
    if (Busy()) return;
    // The whole run is one step of the history.
    StepScope step(*this, tr("最後まで解析"));
    for (int press = 0; press < kMostPressesToEnd; ++press) {
        analyse();
        // A refused press, a full grid met or the search run ends the run,
        // as it would end the user's pressing.
        if (engine().lastPress().end != PressResult::End::Deduced || Full(engine().values())) break;
        m_pane->repaint();  // each press's digits seen before the next
    }
}

void MainDialog::showHint() {
    if (Busy()) return;
    CellValues values{};
    ReadCellNumbers(values);
    const NextStep next = PeekNextStep(engine(), values);
    ClearHint();
    m_hintMark.cell = next.cell;
    m_hintText = QString::fromStdString(HintText(next, InstalledLanguage()));
    // At the cell it names, else under the button whose press it foretells.
    QWidget* at = next.cell >= 0 ? static_cast<QWidget*>(cellBox(next.cell)) : m_analyseButton;
    at->update();
    QToolTip::showText(at->mapToGlobal(QPoint(at->width() / 2, at->height())), m_hintText, at);
}

void MainDialog::ClearHint() {
    if (m_hintMark.cell < 0 && m_hintText.isEmpty()) return;
    if (m_hintMark.cell >= 0) cellBox(m_hintMark.cell)->update();
    m_hintMark.cell = -1;
    m_hintText.clear();
    QToolTip::hideText();
}

}  // namespace vexa
