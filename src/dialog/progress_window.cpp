/*
 * Shows the figures of a running search and collects the user's wish to stop it. The caller pushes
 * each new state in through ShowProgress or ShowGenerating and reads stopRequested; the window
 * neither measures time nor ends the search. The button, Esc and the close box all arrive at
 * reject, which only raises a flag.
 */
#include "dialog/progress_window.h"

#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vexa::ui {
namespace {

// The fraction is shown in thousandths: finer than any bar is drawn.
constexpr int kBarSteps = 1000;

QString RecordSizeText(std::int64_t bytes) {
    // A negative size stands for no figure to show and gives a dash; 1536 bytes give 1.5 KB.
    if (bytes < 0) return QStringLiteral("―");
    if (bytes < 1024 * 1024)
        return ProgressWindow::tr("%1 KB").arg(static_cast<double>(bytes) / 1024, 0, 'f', 1);
    return ProgressWindow::tr("%1 MB").arg(static_cast<double>(bytes) / (1024 * 1024), 0, 'f', 1);
}

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("探索中"));
    auto* figures = m_figures = new QFormLayout;
    m_solutions = new QLabel(this);
    m_record = new QLabel(this);
    m_elapsed = new QLabel(this);
    figures->addRow(tr("見つけた解:"), m_solutions);
    figures->addRow(tr("解答記録ファイル:"), m_record);
    figures->addRow(tr("経過時間:"), m_elapsed);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, kBarSteps);
    m_stopButton = new QPushButton(tr("中止"), this);
    connect(m_stopButton, &QPushButton::clicked, this, &ProgressWindow::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures);
    layout->addWidget(m_bar);
    layout->addWidget(m_stopButton, 0, Qt::AlignRight);
    m_stopButton->setDefault(true);
    m_stopButton->setFocus();
}

void ProgressWindow::ShowProgress(const SearchProgress& progress) {
    m_solutions->setText(tr("%1 個").arg(progress.solutions));
    m_record->setText(RecordSizeText(progress.recordBytes));
    ShowElapsed(progress.elapsed);
    // The clamp keeps the value within the bar's range: 0.256 gives step 256, and 1.2 gives 1000.
    m_bar->setValue(static_cast<int>(std::lround(std::clamp(progress.fraction, 0.0, 1.0) * kBarSteps)));
}

void ProgressWindow::ShowGenerating(std::chrono::nanoseconds elapsed) {
    // A form row's label is a widget of its own, so hiding the field alone would leave its caption
    // standing.
    for (QWidget* row : {static_cast<QWidget*>(m_solutions), static_cast<QWidget*>(m_record)}) {
        row->hide();
        if (QWidget* label = m_figures->labelForField(row)) label->hide();
    }
    // An empty range turns the bar into a busy indicator. ShowProgress restores neither the range
    // nor the hidden rows.
    m_bar->setRange(0, 0);
    ShowElapsed(elapsed);
}

void ProgressWindow::ShowElapsed(std::chrono::nanoseconds elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    m_elapsed->setText(tr("%1 秒").arg(seconds, 0, 'f', 1));
}

// QDialog::reject is not called, so the window stays open here. The flag is never set back.
void ProgressWindow::reject() {
    // The search stops at its next poll; the window closes when it has.
    m_stopRequested = true;
    m_stopButton->setEnabled(false);
}

}  // namespace vexa::ui
