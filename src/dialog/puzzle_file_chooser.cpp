#include "dialog/puzzle_file_chooser.h"

#include <QFileInfo>

namespace vexa {
namespace {

QString PuzzleFilter() { return PuzzleFileDialog::tr("数独問題ファイル (*.sdk)"); }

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
    setNameFilter(PuzzleFilter());
    selectFile(QStringLiteral("*.sdk"));
}

void PuzzleFileDialog::accept() {
    const QStringList files = selectedFiles();
    const QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
    if (name.contains(u'*') || name.contains(u'?')) {
        // Show the files that match the typed pattern, and stay open.
        const QString filter = PuzzleFilter();
        setNameFilters(name == QStringLiteral("*.sdk") ? QStringList{filter} : QStringList{filter, name});
        selectNameFilter(name == QStringLiteral("*.sdk") ? filter : name);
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
