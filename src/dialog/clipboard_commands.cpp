// Paste and copy of whole puzzles through the clipboard, as text.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "engine/puzzle_text.h"
#include "engine/grid_transfer.h"
#include "engine/messages.h"
#include "dialog/main_dialog.h"

namespace vexa {
namespace {

constexpr std::string_view kDigitTexts = "0123456789";

}  // namespace

bool MainDialog::HandleClipboardKey(const QLineEdit& edit, const QKeyEvent& event) {
    // A box with selected text keeps its own paste and copy of that text.
    if (edit.hasSelectedText()) return false;
    if (event.matches(QKeySequence::Paste)) {
        pasteGrid();
        return true;
    }
    if (event.matches(QKeySequence::Copy)) {
        copyGrid();
        return true;
    }
    return false;
}

void MainDialog::pasteGrid() {
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    const std::optional<Puzzle> puzzle =
        FirstPuzzleInText({text.constData(), static_cast<std::size_t>(text.size())});
    if (!puzzle) {
        ShowMessage(msg::kPasteNoPuzzle);
        return;
    }
    // As if typed: the texts change, the board does not; the next analysis
    // reads them.
    for (int k = 0; k < kCellCount; ++k) {
        const auto digit = static_cast<std::size_t>((*puzzle)[static_cast<std::size_t>(k)]);
        SetCellText(k, digit == 0 ? std::string_view{} : kDigitTexts.substr(digit, 1));
    }
}

void MainDialog::copyGrid() {
    const GridLine line = ReadGridLine(*this);
    if (line.refusedCell >= 0) {
        // The box the analysis would refuse: said the same way, and selected
        // for correction. The clipboard keeps what it had.
        ShowMessage(msg::kOutOfRange);
        FocusCell(line.refusedCell);
        return;
    }
    QGuiApplication::clipboard()->setText(
        QString::fromLatin1(line.chars.data(), qsizetype(line.chars.size())));
}

}  // namespace vexa
