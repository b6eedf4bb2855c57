// Paste and copy of whole puzzles through the clipboard, as text.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "dialog/language_choice.h"
#include "dialog/main_dialog.h"
#include "formats/puzzle_text.h"
#include "presentation/grid_transfer.h"
#include "presentation/message_texts.h"

namespace vexa {
namespace {

constexpr std::string_view kDigitTexts = "0123456789";

// The paste item of a line edit's standard menu: its text before the
// toolkit's own translation. Held in constants, so that the program's
// translation files do not take it for a text of their own.
constexpr char kLineEditContext[] = "QLineEdit";
constexpr char kPasteItemText[] = "&Paste";
constexpr char kUndoItemText[] = "&Undo";
constexpr char kRedoItemText[] = "&Redo";

// The first puzzle in the clipboard's text, read as the paste command reads it.
std::optional<Puzzle> ClipboardPuzzle() {
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    return FirstPuzzleInText({text.constData(), static_cast<std::size_t>(text.size())});
}

// As if typed: the texts change, the board does not; the next analysis
// reads them.
void TypeIntoBoxes(DialogView& view, const Puzzle& puzzle) {
    for (int k = 0; k < kCellCount; ++k) {
        const auto digit = static_cast<std::size_t>(puzzle[static_cast<std::size_t>(k)]);
        view.SetCellText(k, digit == 0 ? std::string_view{} : kDigitTexts.substr(digit, 1));
    }
}

}  // namespace

bool MainDialog::HandleClipboardKey(const QLineEdit& edit, const QKeyEvent& event) {
    if (event.matches(QKeySequence::Paste)) return PasteAt(edit);
    // A box with selected text keeps its own copy of that text.
    if (event.matches(QKeySequence::Copy) && !edit.hasSelectedText()) {
        copyGrid();
        return true;
    }
    return false;
}

bool MainDialog::PasteAt(const QLineEdit& edit) {
    // A whole puzzle goes to the grid even where the box's text is
    // selected, as it is after Tab or an arrow key: 81 characters in one
    // box are never what was meant. Other text pasted over a selection is
    // the box's own paste.
    const std::optional<Puzzle> puzzle = ClipboardPuzzle();
    if (puzzle) {
        TakePastedPuzzle(*puzzle);
        return true;
    }
    if (edit.hasSelectedText()) return false;
    ShowMessageBox(ui::UiMessage(DialogMessageId::PasteNoPuzzle), false);
    return true;
}

void MainDialog::ShowEditContextMenu(QLineEdit& edit, const QContextMenuEvent& event) {
    // The box's own menu, but its 「貼り付け」 pastes as Ctrl+V does there,
    // and its undo and redo are the grid's. The items are known by their
    // texts, the toolkit's own translations, before the shortcuts they show.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QString pasteText = QCoreApplication::translate(kLineEditContext, kPasteItemText);
    const QString undoText = QCoreApplication::translate(kLineEditContext, kUndoItemText);
    const QString redoText = QCoreApplication::translate(kLineEditContext, kRedoItemText);
    for (QAction* action : menu->actions()) {
        const QString text = action->text().section(u'\t', 0, 0);
        if (text == undoText || text == redoText) {
            menu->insertAction(action, text == undoText ? m_undoAction : m_redoAction);
            menu->removeAction(action);
            continue;
        }
        if (text != pasteText) continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, &edit, [this, &edit] {
            if (!PasteAt(edit)) edit.paste();
        });
    }
    // Then the dialog's own commands, as on its background: from a box
    // they are as near as the box's edit items.
    menu->addSeparator();
    AddDialogActions(*menu, false);
    menu->exec(event.globalPos());
}

void MainDialog::pasteGrid() {
    const std::optional<Puzzle> puzzle = ClipboardPuzzle();
    if (!puzzle) {
        ShowMessageBox(ui::UiMessage(DialogMessageId::PasteNoPuzzle), false);
        return;
    }
    TakePastedPuzzle(*puzzle);
}

void MainDialog::TakePastedPuzzle(const Puzzle& puzzle) {
    StepScope step(*this, tr("貼り付け"));
    // As a load: nothing of the puzzle before stays, boxes or eliminations.
    clearBoard();
    TypeIntoBoxes(*this, puzzle);
}

void MainDialog::copyGrid() {
    const GridLine line = ReadGridLine(*this);
    if (line.refusedCell >= 0) {
        // The box the analysis would refuse: said the same way, and selected
        // for correction. The clipboard keeps what it had.
        ShowMessage({MessageId::OutOfRange});
        FocusCell(line.refusedCell);
        return;
    }
    QGuiApplication::clipboard()->setText(
        QString::fromLatin1(line.chars.data(), qsizetype(line.chars.size())));
}

}  // namespace vexa
