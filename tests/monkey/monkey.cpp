// vexa-monkey: drives the real dialog with random input for a given time and
// checks what must hold whatever the user does.
//
//   vexa-monkey [--seconds N] [--seed S]
//
// Random keys into random boxes (digits, full-width digits, letters, signs,
// erasing, arrows, Tab, Enter, Esc), clicks on every control, pastes of
// random text and of real puzzles, drops of random files, loads and saves of
// random files, the context menu, and presses of 「解 析 開 始」. Every
// message box, file dialog and About box is dismissed as a user would. A
// progress window is left to run a while, then stopped by its 「中止」, by
// Esc on it or on the main window, or by the main window's close box. While
// a search runs, keys, clicks, menus and drops go to the main window too.
// When Enter, Esc or the close box ends the dialog, a new one takes its place.
//
// Checks (a broken one prints what broke and exits 1):
//   - after each press, every cell box paints in the colours the board gives;
//   - the solution record only grows, and only by whole solution blocks;
//   - a save leaves the chosen file either as it was or exactly 81 bytes;
//   - while a search runs, the dialog's controls are disabled, it stays
//     open, and no input changes a box;
//   - a dialog whose window was closed during a search ends once the search
//     has stopped, with no message box meanwhile.
// A crash or a sanitizer report ends the run on its own.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dialog/app_setup.h"
#include "dialog/main_dialog.h"
#include "dialog/progress_window.h"
#include "presentation/colour_rule.h"

namespace {

using vexa::MainDialog;

// A block of the record: nine lines " d, d, d, d, d, d, d, d, d\n" and a blank line.
constexpr qint64 kRecordBlockSize = 9 * 27 + 1;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "vexa-monkey: FAILED: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Puzzles worth pressing through: a ladder of levels, a few solutions, none,
// a row overflow, and searches long enough to show the progress window.
const char* const kPuzzles[] = {
    ".................1.....2.3...2...4....3.5......46....7.5.1......8.....2..9.76....",
    "..45..1781......3..........6.........7.....1.8.12.35..4.......9.5..6...7.9.3..62.",
    "..45..1781......3....................7.....1...12.35..4.......9.5......7.9.3...2.",
    // 1,249,495 solutions: seconds of search in any build, so the progress window shows.
    "..45..1781......3....................7.....1...12.35..4.......9.5......7.......2.",
    "11...............................................................................",
    ".................................................................................",
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642",
};

class Monkey final : public QObject {
   public:
    Monkey(int seconds, std::uint32_t seed) : m_random(seed), m_seconds(seconds) {
        if (!m_dir.isValid()) Fail("no scratch folder");
        QDir::setCurrent(m_dir.path());
        MakeFiles();
        connect(&m_step, &QTimer::timeout, this, &Monkey::Step);
        connect(&m_dismiss, &QTimer::timeout, this, &Monkey::Dismiss);
        // A timer of its own: a search runs inside a step, and a timer never
        // fires again while its own handler runs.
        connect(&m_searchInput, &QTimer::timeout, this, &Monkey::InputDuringSearch);
        m_step.start(0);
        m_dismiss.start(15);
        m_searchInput.start(5);
        m_clock.start();
        NewDialog();
    }

    long actions() const { return m_actions; }
    long searchInputs() const { return m_searchInputs; }
    long progressWindows() const { return m_progressWindows; }
    long closesInSearch() const { return m_closesInSearch; }
    long presses() const { return m_presses; }
    long dialogs() const { return m_dialogs; }
    double seconds() const { return static_cast<double>(m_clock.elapsed()) / 1000; }

   private:
    // Hands the load and save commands a random path of the scratch folder.
    class RandomChooser final : public vexa::PuzzleFileChooser {
       public:
        explicit RandomChooser(Monkey& monkey) : m_monkey(monkey) {}
        std::optional<QString> ChooseLoadPath(QWidget*) override { return m_monkey.PickPath(); }
        std::optional<QString> ChooseSavePath(QWidget*) override {
            std::optional<QString> path = m_monkey.PickPath();
            if (path) m_monkey.NoteSaveTarget(*path);
            return path;
        }
        std::optional<QString> ChoosePicturePath(QWidget*) override { return m_monkey.PickPath(); }

       private:
        Monkey& m_monkey;
    };

    int Uniform(int below) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(below)); }

    void MakeFiles() {
        QDir dir(m_dir.path());
        dir.mkdir("folder.sdk");
        dir.mkdir("folder");
        for (int i = 0; i < 6; ++i) {
            QFile file(dir.filePath(QString("random%1.%2").arg(i).arg(i % 2 ? "sdk" : "txt")));
            if (!file.open(QIODevice::WriteOnly)) Fail("cannot make a scratch file");
            const int size = std::array{0, 1, 80, 81, 82, 500}[static_cast<std::size_t>(i)];
            QByteArray bytes;
            for (int b = 0; b < size; ++b) bytes.append(static_cast<char>(Uniform(i < 3 ? 10 : 256)));
            file.write(bytes);
        }
        QFile text(dir.filePath("puzzles.txt"));
        if (!text.open(QIODevice::WriteOnly)) Fail("cannot make a scratch file");
        for (const char* puzzle : kPuzzles) text.write(QByteArray(puzzle) + "\n");
    }

    std::optional<QString> PickPath() {
        static const char* const kNames[] = {"random0.txt", "random1.sdk", "random2.txt", "random3.sdk",
                                             "random4.txt", "random5.sdk", "puzzles.txt", "saved.sdk",
                                             "saved",       "folder.sdk",  "folder",      "missing/x.sdk"};
        const int pick = Uniform(std::size(kNames) + 1);
        if (pick == static_cast<int>(std::size(kNames))) return std::nullopt;  // cancelled
        return QDir(m_dir.path()).filePath(kNames[pick]);
    }

    void NoteSaveTarget(const QString& path) {
        QFile file(path);
        m_saveTarget = path;
        m_saveBefore = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)
                           ? std::optional(file.readAll())
                           : std::nullopt;
    }

    void CheckSaveTarget() {
        if (!m_saveTarget) return;
        const QString path = *m_saveTarget;
        m_saveTarget.reset();
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return;  // nothing written
        const QByteArray now = file.readAll();
        if (now.size() != 81 && (!m_saveBefore || now != *m_saveBefore)) {
            Fail("save left " + path.toStdString() + " with " + std::to_string(now.size()) + " bytes");
        }
    }

    void CheckRecord() {
        const qint64 size = QFileInfo(QDir(m_dir.path()).filePath("kaito.txt")).size();
        if (size % kRecordBlockSize != 0) Fail("record of " + std::to_string(size) + " bytes: a cut block");
        if (size < m_recordSize) Fail("record shrank");
        m_recordSize = size;
    }

    void CheckColours() {
        if (!m_dialog->isVisible()) return;  // ended (closed during a search): nothing is painted
        m_dialog->repaint();                 // the boxes pick their palettes when painted
        const vexa::Board& board = m_dialog->engine().board();
        for (int k = 0; k < vexa::kCellCount; ++k) {
            const vexa::CellColours want = vexa::ColoursFor(board.cells[static_cast<std::size_t>(k)]);
            const QPalette& palette = m_dialog->cellBox(k)->palette();
            const QColor text = palette.color(QPalette::Text);
            const QColor base = palette.color(QPalette::Base);
            if (text != QColor(want.text.red, want.text.green, want.text.blue) ||
                base != QColor(want.background.red, want.background.green, want.background.blue)) {
                Fail("cell box " + std::to_string(k) + " paints colours the board does not give");
            }
        }
    }

    void NewDialog() {
        m_dialog = std::make_unique<MainDialog>();
        m_dialog->setFileChooser(m_chooser);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        m_dialog->show();
        ++m_dialogs;
        m_recordSize = 0;  // a new dialog empties the record
        CheckRecord();
    }

    // Closes whatever modal window or menu is up, as a user would, and
    // sooner or later stops a search.
    void Dismiss() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QTimer::singleShot(0, menu, [menu] { menu->close(); });
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (m_closedInSearch && qobject_cast<QMessageBox*>(modal) != nullptr) {
            Fail("a message box after the window was closed during a search: " +
                 static_cast<QMessageBox*>(modal)->text().toStdString());
        }
        if (modal == nullptr || modal == m_dialog.get()) {
            if (vexa::ui::ProgressWindow* progress = m_dialog->progressWindow()) {
                if (progress != m_lastProgressWindow) ++m_progressWindows;
                m_lastProgressWindow = progress;
                StopSearch(*progress);
            }
            return;
        }
        if (!modal->isVisible()) return;
        QTimer::singleShot(0, modal, [modal] {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) return ok->click();
                return box->close(), void();
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal)) return dialog->reject();
            modal->close();
        });
    }

    // Most of the time the search runs on; otherwise it is stopped in one
    // of the ways a user has.
    void StopSearch(vexa::ui::ProgressWindow& progress) {
        if (!progress.isVisible() || Uniform(4) != 0) return;
        switch (Uniform(7)) {
            case 0:
            case 1:
                QTest::mouseClick(progress.stopButton(), Qt::LeftButton);
                break;
            case 2:
            case 3:
                QTest::keyClick(&progress, Qt::Key_Escape);
                break;
            case 4:
            case 5:
                m_dialog->activateWindow();
                QTest::keyClick(KeyTarget(), Qt::Key_Escape);
                break;
            default:
                // The close box: the dialog ends once the search has stopped.
                m_closedInSearch = true;
                ++m_closesInSearch;
                m_dialog->windowHandle()->close();
                break;
        }
    }

    // Where a key typed into the main window goes: its focused control, or
    // the window itself when none has the focus (during a search).
    QWidget* KeyTarget() const {
        QWidget* focus = m_dialog->focusWidget();
        return focus != nullptr ? focus : m_dialog.get();
    }

    QStringList CellTexts() const {
        QStringList texts;
        for (int k = 0; k < vexa::kCellCount; ++k) texts << m_dialog->cellBox(k)->text();
        return texts;
    }

    // While a search runs: what a user might try on the main window. None of
    // it may reach the grid.
    void InputDuringSearch() {
        if (m_dialog->progressWindow() == nullptr || QApplication::activeModalWidget() != nullptr) return;
        if (!m_dialog->isVisible()) Fail("the dialog ended during a search");
        QWidget* const controls[] = {m_dialog->analyseButton(),
                                     m_dialog->loadButton(),
                                     m_dialog->saveButton(),
                                     m_dialog->clearButton(),
                                     m_dialog->cancelButton(),
                                     m_dialog->solveLevelBox(),
                                     m_dialog->cellBox(Uniform(vexa::kCellCount))};
        for (const QWidget* control : controls) {
            if (control->isEnabled()) Fail("a control of the dialog is enabled during a search");
        }
        ++m_searchInputs;
        const QStringList before = CellTexts();
        switch (Uniform(5)) {
            case 0: {
                static const char* const kTexts[] = {"5", "7", "x", "12"};
                QTest::keyClicks(KeyTarget(), kTexts[Uniform(std::size(kTexts))]);
                break;
            }
            case 1: {
                static const QKeyCombination kKeys[] = {
                    Qt::Key_Return,         Qt::Key_Tab,          Qt::Key_Backspace,
                    Qt::Key_Menu,           Qt::Key_Up,           Qt::SHIFT | Qt::Key_F10,
                    Qt::CTRL | Qt::Key_V,   Qt::CTRL | Qt::Key_M, Qt::Key_F5,
                    Qt::SHIFT | Qt::Key_F5, Qt::Key_F2,           Qt::CTRL | Qt::Key_Z};
                QApplication::clipboard()->setText(kPuzzles[Uniform(std::size(kPuzzles))]);
                const QKeyCombination key = kKeys[Uniform(std::size(kKeys))];
                QTest::keyClick(KeyTarget(), key.key(), key.keyboardModifiers());
                break;
            }
            case 2:
                QTest::mouseClick(controls[Uniform(std::size(controls))], Qt::LeftButton);
                break;
            case 3: {
                QWidget* target = Uniform(2) ? static_cast<QWidget*>(m_dialog.get())
                                             : controls[Uniform(std::size(controls))];
                const QPoint at = target->rect().center();
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                QApplication::sendEvent(target, &event);
                break;
            }
            default:
                Drop();
                break;
        }
        if (CellTexts() != before) Fail("input reached the grid during a search");
    }

    void Step() {
        if (m_clock.elapsed() > m_seconds * 1000LL) {
            m_step.stop();
            QApplication::quit();
            return;
        }
        // Inputs go to the dialog only while nothing modal is up, as the
        // dialog would otherwise not get them.
        if (QApplication::activeModalWidget() != m_dialog.get() &&
            QApplication::activeModalWidget() != nullptr) {
            return;
        }
        if (!m_dialog->isVisible()) {
            CheckRecord();
            m_closedInSearch = false;
            NewDialog();
            return;
        }
        if (m_closedInSearch) Fail("the dialog stayed open after its window was closed during a search");
        ++m_actions;
        switch (Uniform(15)) {
            case 0:
            case 1:
            case 2:
                TypeKey();
                break;
            case 3:
            case 4:
                Press();
                break;
            case 5:
                TypePuzzle();
                break;
            case 6:
                Paste();
                break;
            case 7:
                Drop();
                break;
            case 8:
                m_dialog->loadPuzzle();
                break;
            case 9:
                m_dialog->savePuzzle();
                CheckSaveTarget();
                break;
            case 10:
                ClickButton();
                break;
            case 11:
                ContextMenu();
                break;
            case 12:
                PressThrough();
                break;
            case 13:
                Hint();
                break;
            case 14:
                History();
                break;
        }
    }

    // F2 shows where the next press writes and must change nothing.
    void Hint() {
        const vexa::PressState before = m_dialog->engine().state();
        const QStringList texts = CellTexts();
        const int steps = m_dialog->history().count();
        QTest::keyClick(KeyTarget(), Qt::Key_F2);
        if (!(m_dialog->engine().state() == before) || CellTexts() != texts ||
            m_dialog->history().count() != steps)
            Fail("a hint changed the grid");
    }

    // Solving to the end (Shift+F5), undo and redo: an undo and a redo come
    // back to the grid and state the latest step left.
    void History() {
        switch (Uniform(3)) {
            case 0:
                ++m_presses;
                QTest::keyClick(KeyTarget(), Qt::Key_F5, Qt::ShiftModifier);
                if (m_dialog->isVisible()) {
                    CheckColours();
                    CheckRecord();
                }
                break;
            case 1:
                QTest::keyClick(KeyTarget(), Qt::Key_Y, Qt::ControlModifier);
                break;
            default: {
                const QUndoStack& history = m_dialog->history();
                if (!history.canUndo()) break;
                // The grid the latest step left: the screen may have moved on
                // since without a step (solutions browsed; this monkey types
                // puzzles by setting texts, which is no user's typing).
                const auto& latest =
                    static_cast<const vexa::ui::GridStep&>(*history.command(history.index() - 1));
                const vexa::ui::GridMoment stepped = *latest.after();
                const int index = history.index();
                QTest::keyClick(KeyTarget(), Qt::Key_Z, Qt::ControlModifier);
                // A window shortcut fires only in the active window, which an
                // offscreen run does not always have: no undo, nothing to check.
                if (history.index() != index - 1 || Uniform(2) == 0) break;
                QTest::keyClick(KeyTarget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                if (history.index() != index) break;
                QStringList steppedTexts;
                for (int k = 0; k < vexa::kCellCount; ++k)
                    steppedTexts << stepped.texts[static_cast<std::size_t>(k)];
                if (!(m_dialog->engine().state() == stepped.state) || CellTexts() != steppedTexts)
                    Fail("undo and redo did not come back to the grid of the latest step");
                break;
            }
        }
    }

    // A puzzle typed on a cleared board and pressed on until it ends, so
    // that the searches, long ones included, get their turn.
    void PressThrough() {
        m_dialog->clearBoard();
        TypePuzzle();
        for (int press = 0; press < 8 && m_dialog->isVisible(); ++press) {
            Press();
            const vexa::PressResult::End end = m_dialog->engine().lastPress().end;
            if (end != vexa::PressResult::End::Deduced) break;
        }
    }

    void Press() {
        ++m_presses;
        m_dialog->analyse();
        CheckColours();
        CheckRecord();
    }

    void TypeKey() {
        static const QString kTexts[] = {"1", "5", "9",  "0",    "a",  "-",
                                         "+", " ", "７", "１０", "あ", "12345678"};
        static const Qt::Key kKeys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,
                                        Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Tab,  Qt::Key_Home,
                                        Qt::Key_Return,    Qt::Key_Escape, Qt::Key_Menu, Qt::Key_F10};
        QWidget* box = m_dialog->cellBox(Uniform(vexa::kCellCount));
        if (Uniform(8) == 0) box = m_dialog->solveLevelBox();
        box->setFocus(Qt::OtherFocusReason);
        if (Uniform(2) == 0) {
            // Typed character by character, as an input method delivers text.
            for (const QChar ch : kTexts[Uniform(std::size(kTexts))]) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(box, &press);
                QApplication::sendEvent(box, &release);
            }
        } else {
            const Qt::Key key = kKeys[Uniform(std::size(kKeys))];
            QTest::keyClick(box, key, key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }

    void TypePuzzle() {
        const std::string puzzle = kPuzzles[Uniform(std::size(kPuzzles))];
        for (int k = 0; k < vexa::kCellCount; ++k) {
            const char ch = puzzle[static_cast<std::size_t>(k)];
            m_dialog->cellBox(k)->setText(ch >= '1' && ch <= '9' ? QString(QChar(ch)) : QString());
        }
    }

    void Paste() {
        QString text;
        switch (Uniform(3)) {
            case 0:
                text = kPuzzles[Uniform(std::size(kPuzzles))];
                break;
            case 1:
                for (int i = Uniform(200); i > 0; --i)
                    text +=
                        QChar(static_cast<char16_t>(Uniform(2) ? 32 + Uniform(95) : 0x3000 + Uniform(0x200)));
                break;
            default:
                for (int r = 0; r < 9; ++r)
                    text += QString(kPuzzles[0]).mid(9 * r, 9) + (Uniform(9) ? "\n" : "|\n");
        }
        QApplication::clipboard()->setText(text);
        QWidget* box = m_dialog->cellBox(Uniform(vexa::kCellCount));
        box->setFocus(Qt::OtherFocusReason);
        if (Uniform(2) == 0) static_cast<QLineEdit*>(box)->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        if (Uniform(4) == 0) QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    }

    void Drop() {
        const std::optional<QString> path = PickPath();
        QMimeData data;
        if (path)
            data.setUrls({QUrl::fromLocalFile(*path)});
        else
            data.setText(kPuzzles[0]);
        QWidget* target = Uniform(2) ? static_cast<QWidget*>(m_dialog.get()) : m_dialog->cellBox(Uniform(81));
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    void ClickButton() {
        QPushButton* const buttons[] = {m_dialog->analyseButton(), m_dialog->loadButton(),
                                        m_dialog->saveButton(), m_dialog->clearButton(),
                                        m_dialog->cancelButton()};
        // Cancel ends the dialog: rarely, so that the rest gets its turn.
        const int pick = Uniform(40) == 0 ? 4 : Uniform(4);
        if (pick == 1 || pick == 2) return;  // load and save go through their commands with the chooser
        QTest::mouseClick(buttons[pick], Qt::LeftButton);
        if (pick == 0) {
            ++m_presses;
            CheckColours();
            CheckRecord();
        }
    }

    void ContextMenu() {
        if (Uniform(3) == 0) {
            m_dialog->aboutAction()->trigger();
            return;
        }
        const QPoint at = m_dialog->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, m_dialog->mapToGlobal(at));
        QApplication::sendEvent(m_dialog.get(), &event);
    }

    std::mt19937 m_random;  // the run only needs to repeat on this build
    int m_seconds;
    QTemporaryDir m_dir;
    RandomChooser m_chooser{*this};
    std::unique_ptr<MainDialog> m_dialog;
    QTimer m_step;
    QTimer m_dismiss;
    QTimer m_searchInput;
    QPointer<QWidget> m_lastProgressWindow;
    long m_progressWindows = 0;
    long m_closesInSearch = 0;
    QElapsedTimer m_clock;
    qint64 m_recordSize = 0;
    std::optional<QString> m_saveTarget;
    std::optional<QByteArray> m_saveBefore;
    bool m_closedInSearch = false;  // the window was closed during a search
    long m_actions = 0;
    long m_searchInputs = 0;
    long m_presses = 0;
    long m_dialogs = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vexa::ConfigureApplication(app);
    // Enter and Esc end a dialog now and then; the run goes on with a new one.
    QApplication::setQuitOnLastWindowClosed(false);
    int seconds = 60;
    std::uint32_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds")
            seconds = std::atoi(argv[i + 1]);
        else if (option == "--seed")
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else {
            std::fprintf(stderr, "usage: vexa-monkey [--seconds N] [--seed S]\n");
            return 2;
        }
    }
    Monkey monkey(seconds, seed);
    QApplication::exec();
    std::printf(
        "vexa-monkey: %ld actions, %ld presses, %ld progress windows (%ld inputs during searches, %ld closes "
        "of "
        "the main window), %ld dialogs in %.0f s (seed %u): every check held\n",
        monkey.actions(), monkey.presses(), monkey.progressWindows(), monkey.searchInputs(),
        monkey.closesInSearch(), monkey.dialogs(), monkey.seconds(), seed);
    return 0;
}
