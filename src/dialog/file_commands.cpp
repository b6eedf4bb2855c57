// The load and save commands of the main dialog (「読込み」 and 「保存」).
#include <QFile>
#include <QSaveFile>

#include "dialog/file_messages.h"
#include "dialog/main_dialog.h"
#include "dialog/regular_file.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_file_reading.h"
#include "presentation/grid_transfer.h"

namespace vexa {

void MainDialog::loadPuzzle() {
    StepScope step(*this, tr("読込み", "undo step"));
    const std::optional<QString> path = m_fileChooser->ChooseLoadPath(this);
    ReclaimKeyboard();
    // After a cancel the boxes show the board again, as after a failed open.
    if (path) {
        LoadPuzzleFile(*path);
    } else {
        ShowLoadedGrid();
    }
}

void MainDialog::LoadPuzzleFile(const QString& path) {
    StepScope step(*this, tr("読込み", "undo step"));
    const PuzzleFileRead read = ReadPuzzleFile(path);
    if (read == PuzzleFileRead::Read || read == PuzzleFileRead::NotOpened) ShowLoadedGrid();
}

MainDialog::PuzzleFileRead MainDialog::ReadPuzzleFile(const QString& path) {
    StepScope step(*this, tr("読込み", "undo step"));
    QFile file(path);
    if (!OpenRegularFileForReading(file)) {
        ShowMessageBox(DataFileOpenFailedMessage(path), false);
        return PuzzleFileRead::NotOpened;
    }
    // The first 81 bytes row by row, nine bytes a read, then the rest of
    // what is looked at for text.
    QByteArray head(static_cast<qsizetype>(kPuzzleFileHeadBytes), Qt::Uninitialized);
    qint64 got = 0;
    qint64 failedAt = -1;
    for (int row = 0; row < 9 && got == 9 * row; ++row) {
        const qint64 n = file.read(head.data() + got, 9);
        if (n < 0) {
            failedAt = got;
            break;
        }
        got += n;
    }
    if (failedAt < 0 && got == qint64(kPuzzleFileSize)) {
        const qint64 n = file.read(head.data() + got, head.size() - got);
        if (n < 0) {
            failedAt = got;
        } else {
            got += n;
        }
    }
    if (failedAt >= 0) {
        // The rows read before an error within the first 81 bytes stay in
        // the cells, and the grid is not shown again, so the boxes keep what
        // they showed. Past those bytes the file may be text: nothing stays.
        if (failedAt < qint64(kPuzzleFileSize)) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(head.constData());
            const Puzzle values = DecodePuzzleFile({bytes, std::size_t(failedAt)});
            for (qint64 k = 0; k < failedAt; ++k) engine().board().cells[k].value = values[std::size_t(k)];
        }
        ShowCriticalMessage(DataFileReadFailedMessage(path));
        return PuzzleFileRead::CutShort;
    }
    const bool wholeFile = got < head.size() || file.atEnd();
    const PuzzleFileReading reading = ReadPuzzleFileHead({head.constData(), std::size_t(got)}, wholeFile);
    if (reading.kind == PuzzleFileKind::NotAPuzzleFile) {
        ShowMessageBox(NotAPuzzleFileMessage(path), false);
        return PuzzleFileRead::NotAPuzzleFile;
    }
    // Once read, the puzzle replaces the board's (flags included).
    TakeLoadedPuzzle(reading.puzzle);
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
