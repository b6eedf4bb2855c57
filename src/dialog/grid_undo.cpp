// The grid's undo and redo: every change of the grid (a press, typing in a
// box, clearing, a load, a paste, a drop, a new puzzle) is one step of a
// bounded history. Browsing the solutions of a search is not a step: it
// shows what the search found without changing the grid. The solution
// record is a log of the searches run and is never rewound.
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

#include "dialog/main_dialog.h"

namespace vexa {
using namespace ui;

namespace {

// Enough to take back a whole session of presses and typing; each step
// holds two moments of about eleven kilobytes, mostly shared with its
// neighbours.
constexpr int kHistoryLimit = 1000;

}  // namespace

void MainDialog::CreateHistoryActions() {
    m_history.setUndoLimit(kHistoryLimit);
    m_undoAction = new QAction(this);
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = new QAction(this);
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {m_undoAction, m_redoAction}) {
        // Where no edit box has the focus; the boxes hand the keys on in eventFilter.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(m_undoAction, &QAction::triggered, this, &MainDialog::undoStep);
    connect(m_redoAction, &QAction::triggered, this, &MainDialog::redoStep);
    connect(&m_history, &QUndoStack::indexChanged, this, &MainDialog::UpdateHistoryActions);
    UpdateHistoryActions();

    for (int k = 0; k < kGridBoxCount; ++k) {
        QLineEdit& box = GridBox(k);
        m_knownTexts[static_cast<std::size_t>(k)] = box.text();
        // QLineEdit signals an edit before the change of text: the text
        // remembered is still the one before the keys when a typing step
        // is made of them.
        connect(&box, &QLineEdit::textEdited, this, [this, k] { TypedIntoBox(k); });
        connect(&box, &QLineEdit::textChanged, this,
                [this, k](const QString& text) { m_knownTexts[static_cast<std::size_t>(k)] = text; });
    }
}

QLineEdit& MainDialog::GridBox(int box) const {
    if (box < kCellCount) return *cellBox(box);
    return LevelBoxOf(box == kCellCount ? LevelBox::Solve : LevelBox::Problem);
}

void MainDialog::UpdateHistoryActions() {
    const QString undoName = m_history.undoText();
    const QString redoName = m_history.redoText();
    m_undoAction->setText(m_history.canUndo() ? tr("元に戻す: %1").arg(undoName) : tr("元に戻す"));
    m_redoAction->setText(m_history.canRedo() ? tr("やり直し: %1").arg(redoName) : tr("やり直し"));
    m_undoAction->setEnabled(!Busy() && m_history.canUndo());
    m_redoAction->setEnabled(!Busy() && m_history.canRedo());
}

int MainDialog::HistoryKeyDirection(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Undo)) return -1;
    if (event.matches(QKeySequence::Redo)) return +1;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Y && modifiers == Qt::ControlModifier) return +1;
    if (event.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return +1;
    return 0;
}

void MainDialog::undoStep() {
    // Not in the middle of a command (a message box of a press is up).
    if (Busy() || m_openSteps > 0 || !m_history.canUndo()) return;
    m_history.undo();
}

void MainDialog::redoStep() {
    if (Busy() || m_openSteps > 0 || !m_history.canRedo()) return;
    m_history.redo();
}

GridMoment MainDialog::CaptureMoment() const {
    GridMoment moment;
    for (int k = 0; k < kGridBoxCount; ++k) moment.texts[static_cast<std::size_t>(k)] = GridBox(k).text();
    moment.state = m_analysis.engine().state();
    moment.solutions = m_solutions;
    return moment;
}

std::shared_ptr<const GridMoment> MainDialog::ShareMoment(GridMoment moment) const {
    if (m_history.index() > 0) {
        const auto* latest = static_cast<const GridStep*>(m_history.command(m_history.index() - 1));
        if (SameMoment(*latest->after(), moment)) return latest->after();
    }
    return std::make_shared<const GridMoment>(std::move(moment));
}

void MainDialog::ShowMoment(const GridMoment& moment) {
    ClearHint();
    m_restoring = true;
    for (int k = 0; k < kGridBoxCount; ++k) {
        QLineEdit& box = GridBox(k);
        // An unchanged box keeps its cursor and selection.
        if (box.text() != moment.texts[static_cast<std::size_t>(k)])
            box.setText(moment.texts[static_cast<std::size_t>(k)]);
    }
    engine().RestoreState(moment.state);
    m_solutions = moment.solutions;
    ShowSolutionCount();
    RequestRepaint();  // the colours follow the engine's flags
    m_typingBox = -1;
    m_restoring = false;
}

void MainDialog::TypedIntoBox(int box) {
    if (m_restoring) return;
    // The box's text before the key is still the one remembered (see
    // CreateHistoryActions).
    GridMoment before = CaptureMoment();
    before.texts = m_knownTexts;
    // A digit typed over a solution shown by browsing ends the browsing.
    if (box < kCellCount) {
        m_solutions.EndBrowsing();
        ShowSolutionCount();
    }
    if (m_typingBox != box) {
        m_typingBox = box;
        ++m_typingRun;
    }
    if (m_openSteps > 0) return;  // part of the command under way
    auto step = std::make_unique<GridStep>(
        tr("入力"), ShareMoment(std::move(before)), std::make_shared<const GridMoment>(CaptureMoment()),
        [this](const GridMoment& moment) { ShowMoment(moment); }, box, m_typingRun);
    m_history.push(step.release());
}

MainDialog::StepScope::StepScope(MainDialog& dialog, QString name)
    : m_dialog(dialog), m_name(std::move(name)) {
    if (m_dialog.m_openSteps++ == 0 && !m_dialog.m_restoring)
        m_before = m_dialog.ShareMoment(m_dialog.CaptureMoment());
}

MainDialog::StepScope::~StepScope() {
    --m_dialog.m_openSteps;
    m_dialog.ClearHint();  // the grid may have changed under it
    if (m_before == nullptr) return;
    GridMoment after = m_dialog.CaptureMoment();
    m_dialog.m_typingBox = -1;
    if (SameMoment(*m_before, after)) return;
    m_dialog.m_history.push(
        new GridStep(m_name, m_before, std::make_shared<const GridMoment>(std::move(after)),
                     [&dialog = m_dialog](const GridMoment& moment) { dialog.ShowMoment(moment); }));
}

}  // namespace vexa
