#include "files/puzzle_file_chooser.h"

#include <QFileDialog>

namespace vexa {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // AnyFile in both directions: a missing file is reported when the
    // command tries to open it, with the program's own message.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Zur Ezo Files (*.sdk)"));
    dialog.selectFile(QStringLiteral("*.sdk"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace

std::optional<QString> FileDialogChooser::ChooseLoadPath(QWidget* parent) {
    return RunFileDialog(parent, QFileDialog::AcceptOpen);
}

std::optional<QString> FileDialogChooser::ChooseSavePath(QWidget* parent) {
    return RunFileDialog(parent, QFileDialog::AcceptSave);
}

}  // namespace vexa
