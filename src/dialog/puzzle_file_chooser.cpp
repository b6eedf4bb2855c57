#include "dialog/puzzle_file_chooser.h"

#include <QFileInfo>

namespace vexa {
namespace {

const QString kPuzzleFilter = QStringLiteral("数独問題ファイル (*.sdk)");
const QString kAllFilesFilter = QStringLiteral("すべてのファイル (*)");
const QStringList kFilters{kPuzzleFilter, kAllFilesFilter};

std::optional<QString> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
    PuzzleFileDialog dialog(parent, mode);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace

PuzzleFileDialog::PuzzleFileDialog(QWidget* parent, AcceptMode mode) : QFileDialog(parent) {
    setAcceptMode(mode);
    // AnyFile in both directions: a missing file is reported when the
    // command tries to open it, with the program's own message. No default
    // suffix; replacing an existing file asks first (the default).
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(kFilters);
    selectFile(QStringLiteral("*.sdk"));
}

void PuzzleFileDialog::accept() {
    const QStringList files = selectedFiles();
    const QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
    if (name.contains(u'*') || name.contains(u'?')) {
        // Show the files that match the typed pattern, and stay open. The
        // patterns of the two standing filters select those; any other
        // pattern is added as a third, replacing one typed before.
        QString filter = name;
        if (name == QStringLiteral("*.sdk")) filter = kPuzzleFilter;
        if (name == QStringLiteral("*")) filter = kAllFilesFilter;
        setNameFilters(kFilters.contains(filter) ? kFilters : kFilters + QStringList{name});
        selectNameFilter(filter);
        selectFile(name);
        return;
    }
    QFileDialog::accept();
}

std::optional<QString> FileDialogChooser::ChooseLoadPath(QWidget* parent) {
    return RunFileDialog(parent, QFileDialog::AcceptOpen);
}

std::optional<QString> FileDialogChooser::ChooseSavePath(QWidget* parent) {
    return RunFileDialog(parent, QFileDialog::AcceptSave);
}

}  // namespace vexa
