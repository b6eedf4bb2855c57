#include "dialog/puzzle_file_chooser.h"

#include <QFileInfo>

namespace vexa {
namespace {

// In the installed language, so made when asked for.
QString PuzzleFilter() { return PuzzleFileDialog::tr("数独問題ファイル (*.sdk)"); }
QString AllFilesFilter() { return PuzzleFileDialog::tr("すべてのファイル (*)"); }
QStringList Filters() { return {PuzzleFilter(), AllFilesFilter()}; }
QString PngFilter() { return PuzzleFileDialog::tr("PNG 画像 (*.png)"); }
QString PdfFilter() { return PuzzleFileDialog::tr("PDF 文書 (*.pdf)"); }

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
    setNameFilters(Filters());
    selectFile(QStringLiteral("*.sdk"));
}

void PuzzleFileDialog::accept() {
    const QStringList files = selectedFiles();
    const QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
    if (name.contains(u'*') || name.contains(u'?')) {
        // Show the files that match the typed pattern, and stay open. The
        // patterns of the two standing filters select those; any other
        // pattern is added as a third, replacing one typed before.
        const QStringList filters = Filters();
        QString filter = name;
        if (name == QStringLiteral("*.sdk")) filter = filters[0];
        if (name == QStringLiteral("*")) filter = filters[1];
        setNameFilters(filters.contains(filter) ? filters : filters + QStringList{name});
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

std::optional<QString> FileDialogChooser::ChoosePicturePath(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({PngFilter(), PdfFilter()});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == PdfFilter() ? QStringLiteral("pdf") : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace vexa
