// Files dropped on the dialog: a puzzle file (".sdk") is loaded as the load
// command loads it; any other file is searched as text for its first puzzle.
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <optional>

#include "dialog/file_messages.h"
#include "dialog/main_dialog.h"
#include "dialog/regular_file.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_file_reading.h"
#include "formats/puzzle_text.h"

namespace vexa {
namespace {

// The first local file among the dragged items that is no folder; other
// items (web links, folders) are nothing to load.
std::optional<QString> DraggedFilePath(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isDir()) return path;
    }
    return std::nullopt;
}

}  // namespace

// Nothing is taken while a search or a generation runs.
void MainDialog::dragEnterEvent(QDragEnterEvent* event) {
    if (!Busy() && DraggedFilePath(event->mimeData())) event->acceptProposedAction();
}

void MainDialog::dragMoveEvent(QDragMoveEvent* event) {
    if (!Busy() && DraggedFilePath(event->mimeData())) event->acceptProposedAction();
}

void MainDialog::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DraggedFilePath(event->mimeData());
    if (Busy() || !path) return;
    event->acceptProposedAction();
    // Loaded once the drop is over: the program the file came from waits
    // for the drop to end, and loading may show a message.
    QMetaObject::invokeMethod(
        this, [this, file = *path] { loadDroppedFile(file); }, Qt::QueuedConnection);
}

bool MainDialog::HandleFileDrag(QDropEvent& event) {
    // A box takes dragged text as its own; a drag of links (files, folders,
    // web pages) is the dialog's, even where it carries their text too: a
    // file is loaded, anything else refused, never typed into the box.
    if (event.mimeData() == nullptr || !event.mimeData()->hasUrls()) return false;
    if (!DraggedFilePath(event.mimeData())) {
        event.ignore();
        return true;
    }
    if (event.type() == QEvent::Drop) {
        dropEvent(&event);
    } else {
        event.acceptProposedAction();
    }
    return true;
}

void MainDialog::loadDroppedFile(const QString& path) {
    StepScope step(*this, tr("ドロップ"));
    if (IsPuzzleFilePath(path.toStdString())) {
        LoadPuzzleFile(path);
    } else {
        LoadPuzzleText(path);
    }
}

void MainDialog::LoadPuzzleText(const QString& path) {
    QFile file(path);
    if (!OpenRegularFileForReading(file)) {
        ShowMessageBox(DataFileOpenFailedMessage(path), false);
        return;
    }
    // A larger file, or a binary one, is only searched as far as a puzzle
    // file is.
    const QByteArray text = file.read(static_cast<qint64>(kPuzzleFileHeadBytes));
    if (file.error() != QFileDevice::NoError) {
        ShowCriticalMessage(DataFileReadFailedMessage(path));
        return;
    }
    const std::optional<Puzzle> puzzle = FirstPuzzleInText(
        WholeLinesOf({text.constData(), static_cast<std::size_t>(text.size())}, file.atEnd()));
    if (!puzzle) {
        ShowMessageBox(DataFileNoPuzzleMessage(path), false);
        return;
    }
    // As a load: the board is cleared and takes the puzzle, shown at once.
    TakeLoadedPuzzle(*puzzle);
    ShowLoadedGrid();
}

}  // namespace vexa
