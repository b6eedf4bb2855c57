#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QUndoStack>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "dialog/cell_box.h"
#include "dialog/cell_palettes.h"
#include "dialog/conflict_marks.h"
#include "dialog/dialog_units.h"
#include "dialog/grid_history.h"
#include "dialog/printer_chooser.h"
#include "dialog/progress_window.h"
#include "dialog/puzzle_file_chooser.h"
#include "engine/engine.h"
#include "formats/puzzle.h"
#include "presentation/analysis_presenter.h"
#include "presentation/dialog_view.h"
#include "presentation/solution_browser.h"

class QAction;
class QCloseEvent;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vexa {
namespace ui {
class GridPicture;
}

// The main dialog: 81 cell boxes, the two level boxes and the command
// buttons. It owns the engine and is the engine's view of the screen.
//
// It ends in two ways only: reject() (the キャンセル button, Esc, the close
// box) at once, or accept() (Enter with the focus anywhere but on a push
// button) once every box passes its check. It has no default button.
//
// While a search or a new puzzle's generation shows the progress window,
// the dialog's controls are disabled and it takes no input: Esc stops the
// work, and the close box stops it and then ends the dialog.
class MainDialog final : public QDialog, public DialogView {
    Q_OBJECT
   public:
    // Builds the dialog laid out in the dialog units of its font, and
    // empties the solution record "kaito.txt" in the working directory. If
    // it cannot, the message says so once the dialog is shown, over it.
    explicit MainDialog(QWidget* parent = nullptr);
    // The same, laid out in the given dialog units instead of those of the
    // font (tests fix the units this way).
    explicit MainDialog(const ui::DialogUnits& units, QWidget* parent = nullptr);
    ~MainDialog() override;

    // Replaces the file dialogs (tests give paths directly).
    void setFileChooser(PuzzleFileChooser& chooser) { m_fileChooser = &chooser; }
    // Replaces the print dialog (tests print into a PDF file).
    void setPrinterChooser(PrinterChooser& chooser) { m_printerChooser = &chooser; }

    // The widgets, for the tests.
    ui::CellBox* cellBox(int cell) const { return m_cellBoxes[static_cast<std::size_t>(cell)]; }
    QLineEdit* solveLevelBox() const { return m_solveLevelBox; }
    QLineEdit* problemLevelBox() const { return m_problemLevelBox; }
    QLineEdit* solutionCountBox() const { return m_solutionCountBox; }
    QPushButton* analyseButton() const { return m_analyseButton; }
    QPushButton* loadButton() const { return m_loadButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* clearButton() const { return m_clearButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QAction* aboutAction() const { return m_aboutAction; }
    QAction* candidatesAction() const { return m_candidatesAction; }
    QAction* previousSolutionAction() const { return m_previousSolutionAction; }
    QAction* nextSolutionAction() const { return m_nextSolutionAction; }
    QAction* rowLimitOffAction() const { return m_rowLimitOffAction; }
    QAction* analyseAction() const { return m_analyseAction; }
    QAction* analyseToEndAction() const { return m_analyseToEndAction; }
    QAction* hintAction() const { return m_hintAction; }
    // The cell the hint shown last points at (-1 for none) and its text;
    // cleared as soon as the grid changes.
    int hintCell() const { return m_hintMark.cell; }
    const QString& hintText() const { return m_hintText; }
    QAction* undoAction() const { return m_undoAction; }
    QAction* printAction() const { return m_printAction; }
    QAction* printShownAction() const { return m_printShownAction; }
    QAction* savePictureAction() const { return m_savePictureAction; }
    QAction* saveShownPictureAction() const { return m_saveShownPictureAction; }
    QAction* redoAction() const { return m_redoAction; }
    const QUndoStack& history() const { return m_history; }
    Engine& engine() { return m_analysis.engine(); }

    // What reading a puzzle file came to.
    enum class PuzzleFileRead {
        Read,            // its puzzle, as text or as bytes, is in the cells
        NotOpened,       // reported; no cell changed
        CutShort,        // a read error: reported; the rows of the first 81 bytes read before it are stored
        NotAPuzzleFile,  // neither text nor 81 bytes long: reported; nothing changed
    };
    // The load command once it has a path: reads the file's puzzle, as text
    // if it holds one, else as 81 bytes (formats/puzzle_file_reading.h),
    // into the cell values, without showing them (the caller does after
    // Read and NotOpened; otherwise the boxes keep what they showed).
    PuzzleFileRead ReadPuzzleFile(const QString& path);

    // DialogView
    void SetCellText(int cell, std::string_view text) override;
    void SetLevelText(LevelBox box, std::string_view text) override;
    std::string_view GetCellText(int cell) override;
    void ShowMessage(const MessageNote& message) override;
    void RequestRepaint() override;
    void FocusCell(int cell) override;
    // Opens the progress window once a search has run half a second, keeps
    // it up to date and passes on its stop request.
    SearchCommand PollSearch(const SearchProgress& progress) override;

    // The progress window of the search or generation under way, or null.
    ui::ProgressWindow* progressWindow() const { return m_progressWindow.get(); }

   public slots:
    // 「解 析 開 始」: one step of the analysis.
    void analyse();
    // 「最後まで解析」 (Shift+F5): presses until the grid is full, a press is
    // refused or the search has run, each press as 「解 析 開 始」 makes it,
    // the grid repainted between them. One step of the history.
    void analyseToEnd();
    // 「ヒント」 (F2): marks the cell of the first digit the next press would
    // write and says at it which rule and unit give it, or that the press
    // needs the search. Nothing is written and nothing enters the history.
    void showHint();
    // 「読込み」: a puzzle file into the cell values, shown in the boxes.
    void loadPuzzle();
    // 「保存」: the grid, as the boxes show it, into a puzzle file.
    void savePuzzle();
    // 「初期化」: an empty grid and no deductions; the levels stay.
    void clearBoard();
    // 「新しい問題」: clears the board as 「初期化」 does and types in a new
    // puzzle of problem level `level` (0 to 3). A generation that takes
    // more than half a second shows the progress window; false when it was
    // stopped there (nothing changed).
    bool newPuzzle(int level);
    // 「次の解」 (Page Down) and 「前の解」 (Page Up): the grid shows the
    // next or the previous solution of the latest search, read back from
    // the solution record, going round from the last to the first. Only
    // while the count box offers browsing.
    void showNextSolution();
    void showPreviousSolution();
    // 「行の上限なしで探索」: whether the search goes on where a row has
    // more than 2500 fillings, which it otherwise refuses. Off at start.
    void searchPastRowLimit(bool on);
    // 「印刷...」 (Ctrl+P) and 「画面を印刷...」 (Ctrl+Alt+P): the grid, drawn
    // for the printer chosen in the print dialog (a PDF file among them):
    // the puzzle to solve on paper, or the grid as the screen shows it.
    void printPuzzle();
    void printShown();
    // 「画像として保存...」 (Ctrl+Shift+S) and 「画面を画像として保存...」
    // (Ctrl+Alt+Shift+S): the same two pictures into a PNG image or a PDF
    // file, as the file name's suffix says.
    void savePuzzlePicture();
    void saveShownPicture();
    // Opens the About box.
    void showAbout();
    // 「元に戻す」 (Ctrl+Z) and 「やり直し」 (Ctrl+Shift+Z, Ctrl+Y): the grid
    // as it was before the latest step, or after the step undone last.
    void undoStep();
    void redoStep();
    // 「候補を表示」 (Ctrl+M): whether the empty boxes show the candidates
    // of the latest press.
    void showCandidates(bool shown);
    // Ctrl+V: the first puzzle in the clipboard's text is typed into the 81
    // boxes (their texts only). In a box with selected text, only a whole
    // puzzle is pasted this way; other text is the box's own paste.
    void pasteGrid();
    // Ctrl+C where no box text is selected: the grid, as the analysis would
    // read it, goes to the clipboard as an 81-character line.
    void copyGrid();
    // A file dropped on the dialog: a ".sdk" file is loaded as the load
    // command loads it, any other file is read as text for its first puzzle.
    void loadDroppedFile(const QString& path);

    // Enter: every box is checked and stored, row by row, then the two
    // levels; the dialog ends only if all pass. The first box that fails is
    // refused with its message and selected, and the dialog stays open.
    void accept() override;
    // Cancel, Esc, the close box: the dialog ends at once, nothing checked
    // and nothing saved.
    void reject() override;

   protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The close box, Alt+F4: during a search, stops it and ends the dialog
    // once it has stopped; otherwise as キャンセル.
    void closeEvent(QCloseEvent* event) override;
    // Shows the messages raised before the dialog was on screen.
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Sees the keys, drags and context menus of the edit boxes first
    // (clipboard, arrows, dropped files, the boxes' paste).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

   private:
    // Both public constructors end here; no units: those of the font.
    MainDialog(std::optional<ui::DialogUnits> units, QWidget* parent);

    // Creates every control of the layout table in its order (the tab
    // order) and connects the buttons.
    void CreateControls(const ui::DialogUnits& units);
    // The About item of the context menu.
    void CreateAboutAction();
    // The checkable 「候補を表示」 item of the context menu, with its shortcut.
    void CreateCandidatesAction();
    // 「前の解」, 「次の解」 and 「行の上限なしで探索」.
    void CreateSolutionActions();
    // 「解 析 開 始」 (F5), 「最後まで解析」 and 「ヒント」 with their keys.
    void CreateStepActions();
    // Takes the hint's mark and tooltip away.
    void ClearHint();
    // The dialog's own items, on the background's menu and after a box's
    // edit items on the box's (which has undo and redo already, so
    // `withHistory` false); every item with a key shows it.
    void AddDialogActions(QMenu& menu, bool withHistory);
    // The two print and the two picture actions, with their keys.
    void CreatePrintActions();
    // The grid drawn as a puzzle to solve on paper, or as shown on screen.
    enum class PictureForm { Puzzle, Shown };
    ui::GridPicture PictureOf(PictureForm form) const;
    void PrintGrid(PictureForm form);
    void SaveGridPicture(PictureForm form);
    // 「元に戻す」 and 「やり直し」 with their keys, named after their steps.
    void CreateHistoryActions();
    void UpdateHistoryActions();
    // Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y in an edit box: -1 undo, +1 redo, 0 none.
    static int HistoryKeyDirection(const QKeyEvent& event);
    // The grid as the screen shows it now.
    ui::GridMoment CaptureMoment() const;
    // The moment, shared with the latest step's when it is the same.
    std::shared_ptr<const ui::GridMoment> ShareMoment(ui::GridMoment moment) const;
    // Puts the boxes, the engine and the count box back as they were.
    void ShowMoment(const ui::GridMoment& moment);
    // A box's text changed by the user's keys, paste or drag: a typing step.
    void TypedIntoBox(int box);
    // A box of a grid moment: cell box 0-80, then the solve and problem level boxes.
    QLineEdit& GridBox(int box) const;
    // Records the command it lives through as one step of the grid's
    // history, if it changed anything. Nested scopes belong to the
    // outermost: a paste clears the board, and is one step.
    class StepScope {
       public:
        StepScope(MainDialog& dialog, QString name);
        ~StepScope();
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;
        void Rename(QString name) { m_name = std::move(name); }

       private:
        MainDialog& m_dialog;
        QString m_name;
        std::shared_ptr<const ui::GridMoment> m_before;  // null in a nested scope
    };
    // Shows solution ±1 of the browser, or says the record cannot be read.
    void StepSolution(int direction);
    // Page Up or Page Down in an edit box; true if taken.
    bool StepSolutionByKey(const QKeyEvent& event);
    // The count box and the browsing actions as the browser stands.
    void ShowSolutionCount();
    // Shift+F10: the focused control's context menu, as the Menu key opens it.
    void OpenContextMenuFromKeyboard();
    // The boxes at start: the grid empty, both levels "0".
    void ShowStartingBoxes();
    // Reads every cell box and both level boxes into the board, checking
    // each; false at the first box that fails (refused, see RefuseBox).
    bool CheckAndStoreBoxes();
    bool CheckAndStoreLevel(QLineEdit& box, std::int32_t& level);
    // Shows the message and selects the box for correction.
    void RefuseBox(QLineEdit& box, const QString& message);
    // A message with the stop icon, for failures that touch the user's files.
    void ShowCriticalMessage(const QString& text);
    // Before the dialog is shown, the message is kept for showEvent.
    void ShowMessageBox(const QString& text, bool critical);
    // Opens the progress window (not yet shown) and disables the controls
    // until it closes.
    void OpenProgressWindow();
    // Closes the progress window, if one is up: before a message box, and
    // when the search has ended. The controls are enabled again and the
    // focus goes back where it was.
    void CloseProgressWindow();
    // Whether a search or a generation is under way with its window up: the
    // dialog then takes no input but Esc and the close box.
    bool Busy() const { return m_progressWindow != nullptr; }
    // Esc or the close box on the main window during a search or a
    // generation: it stops at its next poll, as with 「中止」.
    void StopWork();
    // Whether the work under way is to stop, asked here or on the progress window.
    bool StopAsked();
    // After a search or a generation: a close asked meanwhile ends the
    // dialog now; true if it did.
    bool EndIfCloseAsked();
    void SetControlsEnabled(bool enabled);
    void ShowPendingMessages();
    // Gives the keyboard back to the dialog after a modal window closed.
    void ReclaimKeyboard();
    QLineEdit& LevelBoxOf(LevelBox box) const;
    int CellIndexOf(const QObject* widget) const;  // -1 for anything but a cell box

    // A whole puzzle read from a file or dropped: the board is cleared as
    // 「初期化」 clears it and then holds the puzzle's values.
    void TakeLoadedPuzzle(const Puzzle& puzzle);
    // A whole puzzle pasted: cleared the same way, then typed into the boxes.
    void TakePastedPuzzle(const Puzzle& puzzle);
    void ShowLoadedGrid();
    // Reads a puzzle file (ReadPuzzleFile) and shows the grid again, unless
    // the boxes are to keep what they showed.
    void LoadPuzzleFile(const QString& path);
    // A dropped file that is not a puzzle file: its first puzzle as text.
    void LoadPuzzleText(const QString& path);
    // Ctrl+V and Ctrl+C in an edit box; true if taken. A box with selected
    // text keeps its copy, and its paste unless the clipboard holds a puzzle.
    bool HandleClipboardKey(const QLineEdit& edit, const QKeyEvent& event);
    // Ctrl+V in an edit box: the clipboard's puzzle into the grid, or the
    // refusal; false when it is the box's own paste (other text over
    // selected text).
    bool PasteAt(const QLineEdit& edit);
    // An edit box's own context menu, whose paste is PasteAt.
    void ShowEditContextMenu(QLineEdit& edit, const QContextMenuEvent& event);
    // The arrow keys in a cell box; true if taken.
    bool MoveBetweenCells(const QObject* box, const QKeyEvent& event);
    // A drag over an edit box that carries links: handled as the dialog's
    // (a file is taken, anything else refused); true if so.
    bool HandleFileDrag(QDropEvent& event);

    AnalysisPresenter m_analysis;
    QWidget* m_pane = nullptr;  // holds every control
    ui::CandidateDisplay m_candidateDisplay{m_analysis.engine()};
    ui::ConflictMarks m_conflictMarks;  // follows the cell boxes' texts
    std::unique_ptr<ui::CellPalettes> m_cellPalettes;
    std::array<ui::CellBox*, kCellCount> m_cellBoxes{};
    QLineEdit* m_solveLevelBox = nullptr;
    QLineEdit* m_problemLevelBox = nullptr;
    QLineEdit* m_solutionCountBox = nullptr;
    QPushButton* m_analyseButton = nullptr;
    QPushButton* m_loadButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_candidatesAction = nullptr;
    QAction* m_previousSolutionAction = nullptr;
    QAction* m_nextSolutionAction = nullptr;
    QAction* m_rowLimitOffAction = nullptr;
    QAction* m_analyseAction = nullptr;
    QAction* m_analyseToEndAction = nullptr;
    QAction* m_hintAction = nullptr;
    ui::HintMark m_hintMark;  // read by the cell boxes as they paint
    QString m_hintText;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_printShownAction = nullptr;
    QAction* m_savePictureAction = nullptr;
    QAction* m_saveShownPictureAction = nullptr;
    QUndoStack m_history;                                 // the grid's steps
    int m_openSteps = 0;                                  // StepScopes alive
    bool m_restoring = false;                             // a step is being undone or redone
    std::array<QString, ui::kGridBoxCount> m_knownTexts;  // the box texts before the latest typing
    int m_typingBox = -1;                                 // the box whose typing merges into one step
    std::uint64_t m_typingRun = 0;                        // counts the stays of the focus in a typed box
    SolutionBrowser m_solutions;
    FileDialogChooser m_fileDialogs;
    PuzzleFileChooser* m_fileChooser = &m_fileDialogs;
    PrintDialogChooser m_printDialog;
    PrinterChooser* m_printerChooser = &m_printDialog;
    std::unique_ptr<ui::ProgressWindow> m_progressWindow;
    QPointer<QWidget> m_focusBeforeWork;            // the focus when the progress window opened
    bool m_stopAsked = false;                       // the work under way is to stop
    bool m_closeAsked = false;                      // and the dialog to end then, with nothing more said
    std::chrono::nanoseconds m_progressShownAt{0};  // search time of the window's last update
    QByteArray m_cellTextBuffer;                    // backs the view returned by GetCellText
    struct PendingMessage {
        QString text;
        bool critical;
    };
    std::vector<PendingMessage> m_pendingMessages;  // raised before the dialog was shown
};

}  // namespace vexa
