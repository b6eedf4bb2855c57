#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

namespace vexa {

// Asks the user which puzzle file to load or where to save. The dialog uses
// the platform's file dialogs; tests put a chooser of their own in its place.
class PuzzleFileChooser {
   public:
    virtual ~PuzzleFileChooser() = default;
    // The full path chosen, or nothing when the user cancelled.
    virtual std::optional<QString> ChooseLoadPath(QWidget* parent) = 0;
    virtual std::optional<QString> ChooseSavePath(QWidget* parent) = 0;
    // Where to save a picture of the grid (a PNG image or a PDF file).
    virtual std::optional<QString> ChoosePicturePath(QWidget* parent) = 0;
};

// The file dialog of the load and save commands. A name with a wildcard
// ("*.sdk", the initial name) filters the list instead of being taken as
// the file: confirming it keeps the dialog open.
class PuzzleFileDialog final : public QFileDialog {
    Q_OBJECT
   public:
    PuzzleFileDialog(QWidget* parent, AcceptMode mode);
    void accept() override;
};

// The file dialogs of the desktop: the puzzle filter, then all files;
// "*.sdk" as the initial name; no default suffix (a name is used exactly as
// typed); a confirmation before an existing file is replaced. Neither
// dialog requires the file to exist; a file that cannot be opened is
// reported by the command itself.
// The picture's dialog filters PNG images, then PDF files, and adds the
// suffix of the filter chosen to a name typed without one.
class FileDialogChooser final : public PuzzleFileChooser {
   public:
    std::optional<QString> ChooseLoadPath(QWidget* parent) override;
    std::optional<QString> ChooseSavePath(QWidget* parent) override;
    std::optional<QString> ChoosePicturePath(QWidget* parent) override;
};

}  // namespace vexa
