// The load and save commands of the main dialog (「読込み」 and 「保存」).
#include <QFile>
#include <QSaveFile>

#include "dialog/file_messages.h"
#include "dialog/main_dialog.h"
#include "dialog/regular_file.h"
#include "formats/puzzle_file.h"
#include "presentation/grid_transfer.h"

namespace vexa {

void MainDialog::loadPuzzle() {
    const std::optional<QString> path = m_fileChooser->ChooseLoadPath(this);
    ReclaimKeyboard();
    // Also after a cancel or a failed open: the boxes show the board again.
    if (!path || ReadPuzzleFile(*path) != PuzzleFileRead::CutShort) ShowLoadedGrid();
}

MainDialog::PuzzleFileRead MainDialog::ReadPuzzleFile(const QString& path) {
    QFile file(path);
    if (!OpenRegularFileForReading(file)) {
        ShowMessageBox(DataFileOpenFailedMessage(path), false);
        return PuzzleFileRead::NotOpened;
    }
    // Row by row, nine bytes each; a short file leaves the cells it does not
    // cover at 0. Once read, the puzzle replaces the board's (flags included).
    PuzzleFileBytes bytes{};
    std::size_t got = 0;
    for (int row = 0; row < 9 && got == static_cast<std::size_t>(9 * row); ++row) {
        const qint64 n = file.read(reinterpret_cast<char*>(bytes.data()) + got, 9);
        if (n < 0) {
            // The rows read before the error stay; the grid is not shown
            // again, so the boxes keep what they showed.
            const Puzzle values = DecodePuzzleFile({bytes.data(), got});
            for (std::size_t k = 0; k < got; ++k) engine().board().cells[k].value = values[k];
            ShowCriticalMessage(DataFileReadFailedMessage(path));
            return PuzzleFileRead::CutShort;
        }
        got += static_cast<std::size_t>(n);
    }
    TakeLoadedPuzzle(DecodePuzzleFile({bytes.data(), got}));
    return PuzzleFileRead::Read;
}

void MainDialog::TakeLoadedPuzzle(const Puzzle& puzzle) {
    // A new puzzle owes nothing to the one before: no digit typed into a box
    // it leaves empty, no elimination drawn from the old digits.
    clearBoard();
    StoreCellValues(engine().board(), puzzle);
}

void MainDialog::ShowLoadedGrid() {
    ShowGrid(engine().board(), *this);
    RequestRepaint();
}

void MainDialog::savePuzzle() {
    const std::optional<QString> path = m_fileChooser->ChooseSavePath(this);
    ReclaimKeyboard();
    if (!path) return;
    // The new content goes to a temporary file beside the target, which
    // replaces the target only once complete: a failed save (a full disk, a
    // device error) leaves the old file exactly as it was.
    // Unbuffered, so that a short write shows in write()'s count: a buffered
    // QSaveFile flushes at commit() and would rename a cut-short file.
    QSaveFile file(*path);
    if (!MayBeReplacedByPuzzleFile(*path) || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        ShowMessageBox(DataFileOpenFailedMessage(*path), false);
        return;
    }
    // The boxes are read only once the file is open.
    ReadGridFromEdits(engine().board(), *this);
    const PuzzleFileBytes bytes = EncodePuzzleFile(engine().board());
    const qint64 written = file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    if (written != qint64(bytes.size()) || !file.commit()) {
        file.cancelWriting();
        ShowCriticalMessage(DataFileSaveFailedMessage(*path));
        return;
    }
    RequestRepaint();  // typed digits are now values: their boxes recolour
}

}  // namespace vexa
