#include "dialog/main_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "dialog/about_dialog.h"
#include "dialog/cell_box.h"
#include "dialog/dialog_fonts.h"
#include "dialog/dialog_template.h"
#include "dialog/dialog_units.h"
#include "dialog/language_choice.h"
#include "dialog/pane_scaling.h"
#include "dialog/vexa_icon.h"
#include "dialog/window_action.h"
#include "presentation/box_text.h"
#include "presentation/grid_transfer.h"
#include "presentation/message_texts.h"

namespace vexa {
using namespace ui;

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

MainDialog::MainDialog(QWidget* parent) : MainDialog(std::nullopt, parent) {}

MainDialog::MainDialog(const DialogUnits& units, QWidget* parent)
    : MainDialog(std::optional<DialogUnits>(units), parent) {}

MainDialog::MainDialog(std::optional<DialogUnits> units, QWidget* parent)
    : QDialog(parent), m_analysis(*this) {
    // Title bar with a maximise and a close box and a sizing border; no
    // minimise box. The layout grows with the window (see CreateControls).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Vexa"));
    setFont(DialogFont());
    setAcceptDrops(true);  // a puzzle file dropped anywhere on the dialog
    CreateControls(units ? *units : DialogUnits(font()));
    CreateAboutAction();
    CreateCandidatesAction();
    CreateSolutionActions();
    CreateStepActions();
    CreatePrintActions();
    setWindowIcon(VexaIcon());
    ShowStartingBoxes();
    CreateHistoryActions();
    // Each run collects its own solutions; a record that cannot be emptied
    // is reported, and the dialog runs on.
    m_analysis.EmptySolutionRecord();
    m_cancelButton->setFocus(Qt::OtherFocusReason);
}

MainDialog::~MainDialog() {
    // The history empties itself as it goes and says so: not to the actions,
    // which by then may be gone.
    disconnect(&m_history, nullptr, this, nullptr);
}

void MainDialog::CreateControls(const DialogUnits& units) {
    // The controls stand at the template's places on a pane of the
    // template's size, which is the window's least. A larger window
    // (dragged, maximised, tiled by the window manager) grows the whole
    // pane with it, in the template's proportions, centred (PaneScaling).
    auto* pane = m_pane = new QWidget(this);
    auto* scaling = new PaneScaling(*this, *pane, units);
    m_cellPalettes = std::make_unique<CellPalettes>(QLineEdit().palette());
    const QFont cellFont = CellFont();

    // Created in the order of the layout table: the focus chain, and so the
    // tab order, follows the order of creation. The table's ids say which
    // member each button and box is.
    for (const ControlEntry& entry : kMainDialogControls) {
        QWidget* widget = nullptr;
        const QString text = entry.text.empty() ? QString() : tr(entry.text.data());
        switch (entry.kind) {
            case ControlKind::PushButton: {
                // No default button, and none that becomes one on focus:
                // Enter on a focused button is handled in keyPressEvent.
                auto* button = new QPushButton(text, pane);
                button->setAutoDefault(false);
                button->setDefault(false);
                switch (entry.id) {
                    case kIdCancel:
                        m_cancelButton = button;
                        break;
                    case kIdAnalyse:
                        m_analyseButton = button;
                        break;
                    case kIdLoad:
                        m_loadButton = button;
                        break;
                    case kIdSave:
                        m_saveButton = button;
                        break;
                    case kIdClear:
                        m_clearButton = button;
                        break;
                }
                widget = button;
                break;
            }
            case ControlKind::StaticText: {
                auto* label = new QLabel(text, pane);
                label->setAlignment(((entry.styles & kCentred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                                    Qt::AlignTop);
                widget = label;
                break;
            }
            case ControlKind::Edit: {
                QLineEdit* edit = nullptr;
                if (entry.id >= kIdFirstCell && entry.id < kIdFirstCell + kCellCount) {
                    const int cell = entry.id - kIdFirstCell;
                    auto* box = new CellBox(cell, engine().board().cells[static_cast<std::size_t>(cell)],
                                            engine().ReasonFor(cell), *m_cellPalettes, m_candidateDisplay,
                                            m_conflictMarks, m_hintMark, pane);
                    box->setFont(cellFont);
                    m_cellBoxes[static_cast<std::size_t>(cell)] = box;
                    edit = box;
                } else if (entry.id == kIdSolutionCount) {
                    // Shown, not typed into: outside the tab order, and
                    // never read by the analysis.
                    edit = m_solutionCountBox = new QLineEdit(pane);
                    edit->setReadOnly(true);
                    edit->setFocusPolicy(Qt::NoFocus);
                } else {
                    edit = new QLineEdit(pane);
                    (entry.id == kIdSolveLevel ? m_solveLevelBox : m_problemLevelBox) = edit;
                }
                // Any text may be typed: no input filter and no practical length limit.
                edit->setMaxLength(std::numeric_limits<int>::max());
                edit->setAlignment(Qt::AlignCenter);
                edit->installEventFilter(this);
                widget = edit;
                break;
            }
            case ControlKind::GroupBox: {
                auto* frame = new QGroupBox(pane);  // its line: see PaneScaling
                frame->setFocusPolicy(Qt::NoFocus);
                widget = frame;
                break;
            }
        }
        scaling->Place(*widget, entry);
        if (entry.kind == ControlKind::GroupBox)
            widget->lower();  // frames stay behind the boxes they surround
    }
    scaling->Apply();

    // Repeated digits are marked as the box texts change, whoever changes them.
    m_conflictMarks.Follow(m_cellBoxes);

    connect(m_cancelButton, &QPushButton::clicked, this, &MainDialog::reject);
    connect(m_analyseButton, &QPushButton::clicked, this, &MainDialog::analyse);
    connect(m_loadButton, &QPushButton::clicked, this, &MainDialog::loadPuzzle);
    connect(m_saveButton, &QPushButton::clicked, this, &MainDialog::savePuzzle);
    connect(m_clearButton, &QPushButton::clicked, this, &MainDialog::clearBoard);
}

void MainDialog::CreateAboutAction() {
    // Window managers on Linux own the window menu, so the About item lives
    // on the dialog's context menu (a right click on its background).
    m_aboutAction = new QAction(tr(kAboutItemText.data()), this);
    connect(m_aboutAction, &QAction::triggered, this, &MainDialog::showAbout);
}

void MainDialog::CreateCandidatesAction() {
    // Off at start. Ctrl+M, for the pencil marks a solver writes in a box:
    // no edit box takes it, on any platform, so it works wherever the focus is.
    m_candidatesAction = NewWindowAction(tr("候補を表示"), QKeySequence(Qt::CTRL | Qt::Key_M), *this);
    m_candidatesAction->setCheckable(true);
    m_candidatesAction->setChecked(false);
    connect(m_candidatesAction, &QAction::toggled, this, &MainDialog::showCandidates);
}

void MainDialog::CreateSolutionActions() {
    // Page Up and Page Down: no edit box takes them, so they work from any box.
    m_previousSolutionAction = NewWindowAction(tr("前の解"), QKeySequence(Qt::Key_PageUp), *this);
    m_nextSolutionAction = NewWindowAction(tr("次の解"), QKeySequence(Qt::Key_PageDown), *this);
    m_previousSolutionAction->setEnabled(false);
    m_nextSolutionAction->setEnabled(false);
    connect(m_previousSolutionAction, &QAction::triggered, this, &MainDialog::showPreviousSolution);
    connect(m_nextSolutionAction, &QAction::triggered, this, &MainDialog::showNextSolution);
    // Off at every start, as the program keeps no settings: left on, it
    // would turn a nearly empty grid into a search without end next time.
    m_rowLimitOffAction = new QAction(tr("行の上限なしで探索"), this);
    m_rowLimitOffAction->setCheckable(true);
    m_rowLimitOffAction->setChecked(false);
    connect(m_rowLimitOffAction, &QAction::toggled, this, &MainDialog::searchPastRowLimit);
}

void MainDialog::ShowStartingBoxes() {
    const Board& board = engine().board();
    SetLevelText(LevelBox::Solve, FormatInt(board.solveLevel).view());
    SetLevelText(LevelBox::Problem, FormatInt(board.problemLevel).view());
    for (int k = 0; k < kCellCount; ++k) SetCellText(k, {});
}

// --- commands ---------------------------------------------------------------

void MainDialog::analyse() {
    StepScope step(*this, tr("解析"));
    m_stopAsked = false;
    m_analysis.Press();
    if (engine().lastPress().level >= 0) step.Rename(tr("解析 (レベル %1)").arg(engine().lastPress().level));
    CloseProgressWindow();
    if (EndIfCloseAsked()) return;
    if (engine().lastPress().end == PressResult::End::Searched) {
        m_solutions.TakeSearch(engine());
    } else {
        m_solutions.EndBrowsing();
    }
    ShowSolutionCount();
    // Every press may change flags (given cells, found digits): recolour.
    RequestRepaint();
}

void MainDialog::clearBoard() {
    StepScope step(*this, tr("初期化", "undo step"));
    m_analysis.ClearBoard();
    m_solutions.Forget();
    ShowSolutionCount();
    RequestRepaint();
}

void MainDialog::showCandidates(bool shown) {
    if (m_candidatesAction->isChecked() != shown) m_candidatesAction->setChecked(shown);  // comes back here
    m_candidateDisplay.shown = shown;
    RequestRepaint();
}

void MainDialog::showNextSolution() { StepSolution(+1); }

void MainDialog::showPreviousSolution() { StepSolution(-1); }

void MainDialog::StepSolution(int direction) {
    if (Busy() || !m_solutions.browsable()) return;
    ClearHint();
    if (m_solutions.Step(direction, engine())) {
        ShowGrid(engine().board(), *this);
        RequestRepaint();
    } else {
        ShowMessage({MessageId::RecordOpenFailed});
    }
    ShowSolutionCount();
}

bool MainDialog::StepSolutionByKey(const QKeyEvent& event) {
    // An edit box claims Page Up and Page Down before the shortcuts see
    // them, and does nothing with them: the grid takes them.
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier) return false;
    if (event.key() != Qt::Key_PageUp && event.key() != Qt::Key_PageDown) return false;
    if (m_solutions.browsable()) StepSolution(event.key() == Qt::Key_PageDown ? +1 : -1);
    return true;
}

void MainDialog::ShowSolutionCount() {
    const SolutionBrowser::Count& count = m_solutions.count();
    QString text;
    switch (count.kind) {
        case SolutionBrowser::Count::Kind::None:
            break;
        case SolutionBrowser::Count::Kind::Unknown:
            text = tr("不明");
            break;
        case SolutionBrowser::Count::Kind::Number:
            text = count.shown > 0 ? QStringLiteral("%1 / %2").arg(count.shown).arg(count.solutions)
                                   : QString::number(count.solutions);
            break;
    }
    m_solutionCountBox->setText(text);
    m_previousSolutionAction->setEnabled(m_solutions.browsable());
    m_nextSolutionAction->setEnabled(m_solutions.browsable());
}

void MainDialog::searchPastRowLimit(bool on) {
    if (m_rowLimitOffAction->isChecked() != on) m_rowLimitOffAction->setChecked(on);  // comes back here
    engine().search().SetRowLimit(!on);
}

void MainDialog::showAbout() {
    AboutDialog about(this);
    about.exec();
    ReclaimKeyboard();
}

void MainDialog::keyPressEvent(QKeyEvent* event) {
    if (Busy()) {
        // The controls are disabled, so the keys come here: none reaches the
        // grid or starts a command, and Esc stops the work without ending
        // the dialog, as on the progress window.
        if (event->key() == Qt::Key_Escape) StopWork();
        return;
    }
    // Enter presses a focused push button; anywhere else it asks to end the
    // dialog, which checks the boxes first (see accept).
    const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
                       (event->key() == Qt::Key_Enter && (event->modifiers() & ~Qt::KeypadModifier) == 0);
    if (enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else {
            accept();
        }
        return;
    }
    // Ctrl+V and Ctrl+C with the focus on a push button (in the edit boxes
    // eventFilter sees them first).
    if (event->matches(QKeySequence::Paste)) {
        pasteGrid();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copyGrid();
        return;
    }
    // Shift+F10 asks for the focused control's context menu, as the Menu
    // key does; the window system turns only the Menu key into that request.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        OpenContextMenuFromKeyboard();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc: cancel
}

void MainDialog::OpenContextMenuFromKeyboard() {
    // Where the Menu key opens it: at the control's cursor rectangle (a
    // box's text cursor, a button's middle). A control without a menu of its
    // own passes the request on to the dialog (the About item).
    QWidget* target = focusWidget() != nullptr ? focusWidget() : this;
    const QRect cursor = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = cursor.isValid() ? cursor.center() : target->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &request);
}

bool MainDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // A disabled box (during a search) passes its events on to the dialog,
    // which takes none of them.
    if (edit != nullptr && !Busy()) {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // The box would take its own undo and redo keys: the grid's are taken instead.
                if (HistoryKeyDirection(*static_cast<QKeyEvent*>(event)) != 0) {
                    event->accept();
                    return true;
                }
                break;
            case QEvent::FocusOut:
                m_typingBox = -1;  // typing there again is a new step
                break;
            case QEvent::KeyPress: {
                const auto& key = *static_cast<QKeyEvent*>(event);
                if (const int direction = HistoryKeyDirection(key); direction != 0) {
                    direction < 0 ? undoStep() : redoStep();
                    return true;
                }
                return HandleClipboardKey(*edit, key) || StepSolutionByKey(key) ||
                       MoveBetweenCells(edit, key);
            }
            case QEvent::ContextMenu:
                ShowEditContextMenu(*edit, *static_cast<QContextMenuEvent*>(event));
                return true;
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return HandleFileDrag(*static_cast<QDropEvent*>(event));
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MainDialog::contextMenuEvent(QContextMenuEvent* event) {
    if (Busy()) return;  // no new puzzle, no About box while the dialog works
    QMenu menu(this);
    AddDialogActions(menu, true);
    menu.exec(event->globalPos());
}

void MainDialog::AddDialogActions(QMenu& menu, bool withHistory) {
    menu.addAction(m_analyseAction);
    menu.addAction(m_analyseToEndAction);
    menu.addAction(m_hintAction);
    menu.addSeparator();
    if (withHistory) {
        menu.addAction(m_undoAction);
        menu.addAction(m_redoAction);
        menu.addSeparator();
    }
    QMenu* newPuzzleMenu = menu.addMenu(tr("新しい問題"));
    static const char* const kLevelItems[] = {
        QT_TR_NOOP("レベル 0 (シングル)"), QT_TR_NOOP("レベル 1 (行・列の隠れペア)"),
        QT_TR_NOOP("レベル 2 (ボックスの隠れペア)"), QT_TR_NOOP("レベル 3 (全探索)")};
    for (int level = 0; level < 4; ++level) {
        newPuzzleMenu->addAction(tr(kLevelItems[level]), this, [this, level] { newPuzzle(level); });
    }
    menu.addAction(m_candidatesAction);
    menu.addSeparator();
    menu.addAction(m_previousSolutionAction);
    menu.addAction(m_nextSolutionAction);
    menu.addAction(m_rowLimitOffAction);
    menu.addSeparator();
    menu.addActions({m_printAction, m_printShownAction, m_savePictureAction, m_saveShownPictureAction});
    menu.addSeparator();
    menu.addAction(m_aboutAction);
    // Some desktops hide the keys in context menus; this one is where the
    // dialog's commands are found, keys included.
    for (QAction* action : menu.actions()) action->setShortcutVisibleInContextMenu(true);
}

// --- DialogView ---------------------------------------------------------------

void MainDialog::SetCellText(int cell, std::string_view text) {
    QLineEdit* edit = m_cellBoxes[static_cast<std::size_t>(cell)];
    edit->setText(FromUtf8(text));
    edit->update();  // repaint, and so recolour, even when the text is unchanged
}

int MainDialog::CellIndexOf(const QObject* widget) const {
    const auto found = std::find(m_cellBoxes.begin(), m_cellBoxes.end(), widget);
    return found == m_cellBoxes.end() ? -1 : static_cast<int>(found - m_cellBoxes.begin());
}

QLineEdit& MainDialog::LevelBoxOf(LevelBox box) const {
    return box == LevelBox::Solve ? *m_solveLevelBox : *m_problemLevelBox;
}

void MainDialog::SetLevelText(LevelBox box, std::string_view text) {
    LevelBoxOf(box).setText(FromUtf8(text));
}

std::string_view MainDialog::GetCellText(int cell) {
    m_cellTextBuffer = m_cellBoxes[static_cast<std::size_t>(cell)]->text().toUtf8();
    return {m_cellTextBuffer.constData(), static_cast<std::size_t>(m_cellTextBuffer.size())};
}

void MainDialog::ShowMessage(const MessageNote& message) { ShowMessageBox(UiMessage(message), false); }

void MainDialog::ShowCriticalMessage(const QString& text) { ShowMessageBox(text, true); }

void MainDialog::ShowMessageBox(const QString& text, bool critical) {
    // The window was closed during a search: the dialog ends as soon as the
    // search has stopped, and nothing more is said.
    if (m_closeAsked) return;
    if (!isVisible()) {
        // Not on screen yet (the record is emptied while the dialog is
        // built): the message waits, so that it stands over the dialog
        // instead of in a corner of the screen.
        m_pendingMessages.push_back({text, critical});
        return;
    }
    CloseProgressWindow();
    QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::Warning, windowTitle(), text,
                    QMessageBox::Ok, this);
    // Messages carry paths and typed text: shown as they are, never read as
    // markup (a file name such as "<b>x</b>.sdk" would otherwise turn bold).
    box.setTextFormat(Qt::PlainText);
    box.exec();
    ReclaimKeyboard();
}

SearchCommand MainDialog::PollSearch(const SearchProgress& progress) {
    using namespace std::chrono_literals;
    // Short searches end before anyone would wait for them: no window.
    constexpr auto kOpenAfter = 500ms;
    // The window is redrawn, and the user's clicks taken, this often; the
    // search runs undisturbed in between.
    constexpr auto kUpdateEvery = 50ms;
    if (progress.elapsed < kOpenAfter) return SearchCommand::Continue;
    if (m_progressWindow == nullptr) {
        OpenProgressWindow();
        // The levels as the press will leave them, rather than the last press's.
        const Board& board = engine().board();
        SetLevelText(LevelBox::Solve, FormatInt(board.solveLevel).view());
        SetLevelText(LevelBox::Problem, FormatInt(std::max(board.problemLevel, board.solveLevel)).view());
        m_progressWindow->ShowProgress(progress);
        m_progressWindow->show();
        m_progressShownAt = progress.elapsed;
        QCoreApplication::processEvents();
    } else if (progress.elapsed - m_progressShownAt >= kUpdateEvery) {
        m_progressWindow->ShowProgress(progress);
        m_progressShownAt = progress.elapsed;
        QCoreApplication::processEvents();
    }
    return StopAsked() ? SearchCommand::Stop : SearchCommand::Continue;
}

void MainDialog::OpenProgressWindow() {
    // Not modal: a window manager's close of a window that a modal one
    // blocks never reaches it, and the main window's close box must stop
    // the search. The disabled controls keep input away instead.
    m_progressWindow = std::make_unique<ui::ProgressWindow>(this);
    SetControlsEnabled(false);
}

void MainDialog::CloseProgressWindow() {
    if (m_progressWindow == nullptr) return;
    m_progressWindow->hide();
    m_progressWindow.reset();
    SetControlsEnabled(true);
    ReclaimKeyboard();
}

void MainDialog::SetControlsEnabled(bool enabled) {
    // Disabling the controls takes the focus from them; it comes back to
    // the same control, so that Enter on 「解 析 開 始」 goes on pressing.
    if (!enabled) m_focusBeforeWork = focusWidget();
    m_pane->setEnabled(enabled);
    for (QAction* action :
         {m_candidatesAction, m_aboutAction, m_analyseAction, m_analyseToEndAction, m_hintAction,
          m_printAction, m_printShownAction, m_savePictureAction, m_saveShownPictureAction})
        action->setEnabled(enabled);
    UpdateHistoryActions();
    if (enabled && m_focusBeforeWork != nullptr) m_focusBeforeWork->setFocus(Qt::OtherFocusReason);
}

void MainDialog::StopWork() {
    m_stopAsked = true;
    if (m_progressWindow != nullptr) m_progressWindow->reject();  // shows that the stop is under way
}

bool MainDialog::StopAsked() {
    if (m_progressWindow != nullptr && m_progressWindow->stopRequested()) m_stopAsked = true;
    return m_stopAsked;
}

void MainDialog::closeEvent(QCloseEvent* event) {
    if (!Busy()) {
        QDialog::closeEvent(event);  // as キャンセル
        return;
    }
    // The window stays until the work has stopped, so that the record
    // holds whole solutions; then the dialog ends (EndIfCloseAsked).
    m_closeAsked = true;
    StopWork();
    event->ignore();
}

bool MainDialog::EndIfCloseAsked() {
    if (!m_closeAsked) return false;
    m_closeAsked = false;
    reject();
    return true;
}

void MainDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Styles draw the focus only once the keyboard has moved it, and showing
    // a window forgets that it had. The user starts on the keyboard (Enter
    // and Esc act on キャンセル, which has the focus): show where it is.
    setAttribute(Qt::WA_KeyboardFocusChange);
    // Once the dialog is placed and shown: the event loop runs the call.
    if (!m_pendingMessages.empty())
        QMetaObject::invokeMethod(this, &MainDialog::ShowPendingMessages, Qt::QueuedConnection);
}

void MainDialog::ShowPendingMessages() {
    std::vector<PendingMessage> messages;
    messages.swap(m_pendingMessages);
    for (const PendingMessage& message : messages) ShowMessageBox(message.text, message.critical);
}

void MainDialog::ReclaimKeyboard() {
    // Without a window manager nobody hands the keyboard back to the dialog
    // when a modal window closes; ask for it, so typing goes on at once.
    if (isVisible()) activateWindow();
}

void MainDialog::RequestRepaint() {
    // The boxes paint from their cells, which a press leaves for the engine
    // to write when its board is next asked for: asked for here.
    engine().board();
    update();
    for (QLineEdit* edit : m_cellBoxes) edit->update();
}

void MainDialog::FocusCell(int cell) {
    QLineEdit* edit = m_cellBoxes[static_cast<std::size_t>(cell)];
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

}  // namespace vexa
