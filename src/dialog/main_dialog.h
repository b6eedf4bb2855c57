#pragma once

#include <QByteArray>
#include <QDialog>
#include <array>
#include <memory>

#include "engine/engine.h"
#include "dialog/puzzle_file_chooser.h"
#include "dialog/cell_palettes.h"
#include "engine/dialog_view.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLineEdit;
class QPushButton;

namespace vexa {

// The main dialog: 81 cell boxes, the two level boxes and the command
// buttons. It owns the engine and is the engine's view of the screen.
//
// It ends in two ways only: cancel (the キャンセル button, Esc, the close
// box) at once, or Enter with the focus anywhere but on a push button, once
// every box passes the data exchange (see OnOK). It has no default button.
class CVexaDlg final : public QDialog, public DialogView {
    Q_OBJECT
   public:
    // Builds the dialog and initialises it; this empties the solution record
    // "kaito.txt" in the working directory.
    explicit CVexaDlg(QWidget* parent = nullptr);
    ~CVexaDlg() override;

    // Button commands (analysis 1081, load 1084, save 1085, clear 1086).
    void OnBnClickedStart();
    void OnBnClickedLoad();
    void OnBnClickedSave();
    void OnBnClickedClear();
    // Enter: data exchange from the controls; ends the dialog if it passes.
    void OnOK();
    // Opens the About box.
    void OnAbout();

    // Ctrl+V where no box text is selected: the first puzzle in the
    // clipboard's text is typed into the 81 boxes (their texts only).
    void PasteGrid();
    // Ctrl+C where no box text is selected: the grid, as the analysis would
    // read it, goes to the clipboard as an 81-character line.
    void CopyGrid();
    // A file dropped on the dialog: a ".sdk" file is loaded as the load
    // command loads it, any other file is read as text for its first puzzle.
    void LoadDroppedFile(const QString& path);

    // DialogView
    void SetCellText(int cell, std::string_view text) override;
    void SetLevelText(LevelBox box, std::string_view text) override;
    std::string_view GetCellText(int cell) override;
    void ShowMessage(std::string_view text) override;
    void RequestRepaint() override;
    void FocusCell(int cell) override;

    // Replaces the file dialogs (tests give paths directly).
    void SetFileChooser(PuzzleFileChooser& chooser) { m_fileChooser = &chooser; }

    // The control with a template id (1000 + k for cell box k), or null.
    QWidget* Control(int id) const;
    QLineEdit* CellEdit(int cell) const { return m_cellEdits[static_cast<std::size_t>(cell)]; }
    QAction* aboutAction() const { return m_aboutAction; }
    Engine& engine() { return m_engine; }

   protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Sees the keys and drags of the edit boxes first (clipboard, arrows,
    // dropped files).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

   private:
    enum class Exchange { ToControls, FromControls };

    void CreateControls();
    void OnInitDialog();
    // Moves the values to the boxes, or reads and validates the boxes; false
    // when a box failed (its message shown, the focus on it).
    bool DoDataExchange(Exchange direction);
    bool ExchangeLevelFromControl(QLineEdit& edit, std::int32_t& level);
    void RefuseBox(QLineEdit& edit, std::string_view message);
    // A message with the stop icon, for failures that touch the user's files.
    void ShowCriticalMessage(const QString& text);
    void ShowMessageBox(const QString& text, bool critical);
    // Gives the keyboard back to the dialog after a modal window closed.
    void ReclaimKeyboard();
    QLineEdit& LevelEdit(LevelBox box) const;
    int CellIndexOf(const QObject* widget) const;  // -1 for anything but a cell box

    // The load command once it has a path: reads the file into the cell
    // values. False when a read error cut it short (reported): the grid is
    // then not shown again.
    bool ReadPuzzleFile(const QString& path);
    void ShowLoadedGrid();
    // A dropped file that is not a puzzle file: its first puzzle as text.
    void LoadPuzzleText(const QString& path);
    // Ctrl+V and Ctrl+C in an edit box without selected text; true if taken.
    bool HandleClipboardKey(const QLineEdit& edit, const QKeyEvent& event);
    // The arrow keys in a cell box; true if taken.
    bool MoveBetweenCells(const QObject* box, const QKeyEvent& event);
    // A drag over an edit box that carries a file: handled as the dialog's.
    bool HandleFileDrag(QDropEvent& event);

    Engine m_engine;
    std::unique_ptr<ui::CellPalettes> m_cellPalettes;
    std::array<QLineEdit*, 81> m_cellEdits{};
    QLineEdit* m_solveLevelEdit = nullptr;
    QLineEdit* m_problemLevelEdit = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QAction* m_aboutAction = nullptr;
    FileDialogChooser m_fileDialogs;
    PuzzleFileChooser* m_fileChooser = &m_fileDialogs;
    QByteArray m_cellTextBuffer;  // backs the view returned by GetCellText
};

}  // namespace vexa
