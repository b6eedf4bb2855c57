// Printing the grid and saving it as a picture: 「印刷...」, 「画面を印刷...」,
// 「画像として保存...」 and 「画面を画像として保存...」.
#include <QAction>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

#include "dialog/cell_box.h"
#include "dialog/dialog_fonts.h"
#include "dialog/file_messages.h"
#include "dialog/grid_picture.h"
#include "dialog/main_dialog.h"
#include "dialog/picture_output.h"
#include "dialog/regular_file.h"
#include "dialog/window_action.h"
#include "presentation/box_text.h"
#include "presentation/colour_rule.h"

namespace vexa {
using namespace ui;

void MainDialog::CreatePrintActions() {
    // Ctrl+P and Ctrl+Shift+S as in most programs, with Alt for the grid as
    // shown. No edit box takes them, so they work wherever the focus is.
    const auto create = [this](const QString& text, QKeyCombination key, void (MainDialog::*command)()) {
        QAction* action = NewWindowAction(text, QKeySequence(key), *this);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    m_printAction = create(tr("印刷..."), Qt::CTRL | Qt::Key_P, &MainDialog::printPuzzle);
    m_printShownAction = create(tr("画面を印刷..."), Qt::CTRL | Qt::ALT | Qt::Key_P, &MainDialog::printShown);
    m_savePictureAction =
        create(tr("画像として保存..."), Qt::CTRL | Qt::SHIFT | Qt::Key_S, &MainDialog::savePuzzlePicture);
    m_saveShownPictureAction =
        create(tr("画面を画像として保存..."), Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_S,
               &MainDialog::saveShownPicture);
}

void MainDialog::printPuzzle() { PrintGrid(PictureForm::Puzzle); }
void MainDialog::printShown() { PrintGrid(PictureForm::Shown); }
void MainDialog::savePuzzlePicture() { SaveGridPicture(PictureForm::Puzzle); }
void MainDialog::saveShownPicture() { SaveGridPicture(PictureForm::Shown); }

GridPicture MainDialog::PictureOf(PictureForm form) const {
    const Engine& engine = m_analysis.engine();
    const Board& board = engine.board();
    // Until a press has read the grid, every digit in a box is the user's
    // (typed, pasted or loaded). Once one has, its flags tell them apart:
    // the puzzle is what the press read (given, on the green-yellow ground)
    // and no rule wrote (found, in red).
    const bool read =
        engine.hasPressCandidates() ||
        std::any_of(board.cells.begin(), board.cells.end(), [](const Cell& c) { return c.given || c.found; });
    GridPicture picture;
    picture.font = CellFont();
    for (int k = 0; k < kCellCount; ++k) {
        const CellBox& box = *m_cellBoxes[static_cast<std::size_t>(k)];
        const Cell& cell = board.cells[static_cast<std::size_t>(k)];
        PictureCell& drawn = picture.cells[static_cast<std::size_t>(k)];
        if (form == PictureForm::Puzzle) {
            // Black on white, the digit as the press reads the box.
            const std::int32_t number = ReadCellNumber(box.text().toUtf8().toStdString());
            if (IsDigit(number) && (!read || (cell.given && !cell.found)))
                drawn.text = QString::number(number);
            continue;
        }
        drawn.text = box.text();
        drawn.colours = ColoursFor(cell);
        drawn.conflict = box.InConflict();
        if (box.ShowsCandidates()) {
            drawn.candidates = engine.CandidatesAfterPress(k);
            drawn.eliminated = engine.PairEliminatedInPress(k);
        }
    }
    return picture;
}

void MainDialog::PrintGrid(PictureForm form) {
    if (Busy()) return;
    QPrinter* printer = m_printerChooser->ChoosePrinter(this);
    ReclaimKeyboard();
    if (printer == nullptr) return;  // cancelled
    if (!ui::PrintPicture(*printer, PictureOf(form))) {
        const bool toFile = printer->outputFormat() == QPrinter::PdfFormat;
        ShowCriticalMessage(PrintFailedMessage(toFile ? printer->outputFileName() : QString()));
    }
}

void MainDialog::SaveGridPicture(PictureForm form) {
    if (Busy()) return;
    const std::optional<QString> chosen = m_fileChooser->ChoosePicturePath(this);
    ReclaimKeyboard();
    if (!chosen) return;  // cancelled
    const std::optional<PictureTarget> target = PictureTargetFor(*chosen);
    if (!target) {
        ShowMessageBox(PictureNameMessage(*chosen), false);
        return;
    }
    const GridPicture picture = PictureOf(form);
    const QByteArray bytes = target->format == PictureFormat::Png ? PngBytes(picture) : PdfBytes(picture);
    // As a puzzle file is saved: into a temporary file beside the target,
    // which replaces it only once complete, so that a failed save leaves an
    // old file as it was; unbuffered, so that a short write shows at once.
    QSaveFile file(target->path);
    const bool saved = !bytes.isEmpty() && MayBeReplacedByPuzzleFile(target->path) &&
                       file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       file.write(bytes) == bytes.size() && file.commit();
    if (!saved) {
        file.cancelWriting();
        ShowCriticalMessage(PictureSaveFailedMessage(target->path));
    }
}

}  // namespace vexa
