#pragma once

#include <QDialog>
#include <chrono>

#include "presentation/dialog_view.h"

class QFormLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vexa::ui {

// The window over the dialog while a long search runs: the solutions found
// so far, the solution record's size, the time taken and how much of the
// search is done, with 「中止」 to stop it; Esc and its close box stop the
// search too. It is not modal, so that the main window's close box still
// reaches the main window; the dialog disables its own controls meanwhile.
class ProgressWindow final : public QDialog {
    Q_OBJECT
   public:
    explicit ProgressWindow(QWidget* parent);

    void ShowProgress(const SearchProgress& progress);
    // The same window while a new puzzle is being made: time taken only,
    // and a busy bar, since how long it takes is not known.
    void ShowGenerating(std::chrono::nanoseconds elapsed);
    // Whether the user asked to stop (「中止」, Esc or the close box).
    bool stopRequested() const { return m_stopRequested; }

    QPushButton* stopButton() const { return m_stopButton; }

   public slots:
    void reject() override;

   private:
    void ShowElapsed(std::chrono::nanoseconds elapsed);

    QFormLayout* m_figures = nullptr;
    QLabel* m_solutions = nullptr;
    QLabel* m_record = nullptr;
    QLabel* m_elapsed = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_stopButton = nullptr;
    bool m_stopRequested = false;
};

}  // namespace vexa::ui
