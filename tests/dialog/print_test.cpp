// Printing the grid and saving it as a picture: the two forms as drawn
// (read back pixel by pixel from the saved image), the file kinds, the
// keys, the menu, and the failures a user can meet.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTest>

#include "dialog/file_messages.h"
#include "dialog/picture_output.h"
#include "dialog/printer_chooser.h"
#include "dialog_fixture.h"
#include "presentation/colour_rule.h"
#include "support/boards.h"

namespace vexa::testing {
namespace {

using namespace ui;

// Hands the print commands a printer that writes a PDF file, instead of
// opening the print dialog; `cancel` plays the user who closes it.
class PdfPrinterChooser final : public PrinterChooser {
   public:
    QPrinter printer;
    bool cancel = false;
    int calls = 0;
    QPrinter* ChoosePrinter(QWidget*) override { return ++calls, cancel ? nullptr : &printer; }
};

QColor Q(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

bool IsGrey(QRgb pixel) { return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel); }

// What one cell of a saved image holds: its background near its upper
// left corner, where no digit reaches; black and grey ink in its middle,
// clear of the grid's lines; red anywhere inside its lines (a digit or a
// frame).
struct SampledCell {
    QColor background;
    int black = 0;          // ink of a black digit
    int candidateGrey = 0;  // pixels of exactly the candidates' grey
    int red = 0;            // ink of a red digit, or a repeat's frame
};

class PrintTest : public DialogTest {
   protected:
    void SetUp() override {
        DialogTest::SetUp();
        printerChooser.printer.setOutputFormat(QPrinter::PdfFormat);
        printerChooser.printer.setOutputFileName(Path("printed.pdf"));
        dialog->setPrinterChooser(printerChooser);
    }

    // Saves a picture through the action and reads it back.
    QImage Save(QAction* action, const QString& name = QStringLiteral("grid.png")) {
        chooser.path = Path(name);
        action->trigger();
        EXPECT_TRUE(user.TakeMessages().isEmpty());
        QImage image(Path(name));
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        return image;
    }
    QImage SavePuzzle() { return Save(dialog->savePictureAction()); }
    QImage SaveShown() { return Save(dialog->saveShownPictureAction()); }

    // Cell k of a saved image: the grid lies inside the white margin, nine
    // equal cells across.
    static QRectF CellSquare(const QImage& image, int k) {
        const double dotsPerMillimetre = image.dotsPerMeterX() / 1000.0;
        const double margin = kImageMarginMillimetres * dotsPerMillimetre;
        const double cell = kImageGridMillimetres * dotsPerMillimetre / 9;
        return QRectF(margin + (k % 9) * cell, margin + (k / 9) * cell, cell, cell);
    }

    static SampledCell Sample(const QImage& image, int k) {
        const QRectF square = CellSquare(image, k);
        SampledCell sampled;
        sampled.background =
            image.pixelColor(QPointF(square.topLeft() + QPointF(0.12, 0.12) * square.width()).toPoint());
        // Slightly inside the square: the thick lines shift the thin ones
        // by a few dots from equal ninths of the grid.
        const QRect whole = square
                                .adjusted(0.04 * square.width(), 0.04 * square.height(),
                                          -0.04 * square.width(), -0.04 * square.height())
                                .toRect();
        const QRect middle = square
                                 .adjusted(0.15 * square.width(), 0.15 * square.height(),
                                           -0.15 * square.width(), -0.15 * square.height())
                                 .toRect();
        for (int y = whole.top(); y <= whole.bottom(); ++y) {
            for (int x = whole.left(); x <= whole.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) < 70 && qBlue(p) < 70) ++sampled.red;
                if (!middle.contains(x, y)) continue;
                if (qRed(p) < 70 && qGreen(p) < 70 && qBlue(p) < 70) ++sampled.black;
                if (p == QColor(128, 128, 128).rgb()) ++sampled.candidateGrey;
            }
        }
        return sampled;
    }

    // Whether every pixel of the image is a grey level (black and white
    // included): no colour anywhere.
    static bool AllGrey(const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!IsGrey(image.pixel(x, y))) return false;
            }
        }
        return true;
    }

    // The puzzle form holds exactly the digits of `puzzle`, black on white.
    void ExpectPuzzleForm(const QImage& image, std::string_view puzzle) {
        EXPECT_TRUE(AllGrey(image));
        for (int k = 0; k < 81; ++k) {
            SCOPED_TRACE(::testing::Message() << "cell " << k);
            const SampledCell cell = Sample(image, k);
            EXPECT_EQ(cell.background, QColor(Qt::white));
            if (puzzle[static_cast<std::size_t>(k)] == '.') {
                EXPECT_EQ(cell.black, 0);
            } else {
                EXPECT_GT(cell.black, 200);
            }
        }
    }

    static QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::vector<QAction*> Actions() const {
        return {dialog->printAction(), dialog->printShownAction(), dialog->savePictureAction(),
                dialog->saveShownPictureAction()};
    }

    PdfPrinterChooser printerChooser;
};

// The image is 300 dpi, recorded in the file, and as large as its grid and
// margins at that resolution.
TEST_F(PrintTest, TheImageIsRecordedAt300DotsPerInch) {
    TypePuzzle(kLadderPuzzle);
    const QImage image = SavePuzzle();
    EXPECT_EQ(image.dotsPerMeterX(), 11811);  // 300 dots in 25.4 mm
    EXPECT_EQ(image.dotsPerMeterY(), 11811);
    const double millimetres = kImageGridMillimetres + 2 * kImageMarginMillimetres;
    EXPECT_NEAR(image.width() * 25.4 / 300, millimetres, 25.4 / 300);
    EXPECT_EQ(image.height(), image.width());
}

// Before any press every digit in the boxes is the puzzle's; after presses
// only the digits the first press read, not those found since.
TEST_F(PrintTest, ThePuzzleFormHoldsTheGivensOnlyInBlackOnWhite) {
    TypePuzzle(kLadderPuzzle);
    ExpectPuzzleForm(SavePuzzle(), kLadderPuzzle);

    for (int press = 0; press < 3; ++press) Click(dialog->analyseButton());
    int found = 0;
    for (int k = 0; k < 81; ++k)
        found += kLadderPuzzle[static_cast<std::size_t>(k)] == '.' && !Cell(k).text().isEmpty();
    ASSERT_GT(found, 0) << "the presses write digits";
    ExpectPuzzleForm(SavePuzzle(), kLadderPuzzle);
}

// A loaded puzzle, not yet pressed, and the solution a search wrote: the
// search's digits are no part of the puzzle.
TEST_F(PrintTest, LoadedDigitsArePartOfThePuzzleDigitsOfTheSearchAreNot) {
    const std::string puzzle = TwoSolutionPuzzle();
    QFile file(Path("two.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(puzzle + "\n"));
    file.close();
    chooser.path = Path("two.txt");
    Click(dialog->loadButton());
    ASSERT_EQ(CellTexts(), PuzzleTexts(puzzle));
    ExpectPuzzleForm(SavePuzzle(), puzzle);

    Click(dialog->analyseButton());  // the search, which shows a solution
    user.TakeMessages();
    ASSERT_EQ(dialog->engine().lastPress().end, PressResult::End::Searched);
    for (int k = 0; k < 81; ++k) ASSERT_FALSE(Cell(k).text().isEmpty()) << "cell " << k;
    ExpectPuzzleForm(SavePuzzle(), puzzle);
}

// As shown: the colours of the colour rule, red found digits, black given
// ones, white empty cells.
TEST_F(PrintTest, TheShownFormHasTheCellsColoursAndTheFoundDigitsRed) {
    TypePuzzle(kLadderPuzzle);
    Click(dialog->analyseButton());
    const QImage image = SaveShown();
    int given = 0, found = 0, empty = 0;
    for (int k = 0; k < 81; ++k) {
        SCOPED_TRACE(::testing::Message() << "cell " << k);
        const SampledCell cell = Sample(image, k);
        if (kLadderPuzzle[static_cast<std::size_t>(k)] != '.') {
            ++given;
            EXPECT_EQ(cell.background, Q(kGivenBackground));
            EXPECT_GT(cell.black, 200);
            EXPECT_EQ(cell.red, 0);
        } else if (!Cell(k).text().isEmpty()) {
            ++found;
            EXPECT_EQ(cell.background, Q(kFilledBackground));
            EXPECT_GT(cell.red, 200);
            EXPECT_EQ(cell.black, 0);
        } else {
            ++empty;
            EXPECT_EQ(cell.background, Q(kEmptyBackground));
            EXPECT_EQ(cell.black + cell.red, 0);
        }
    }
    EXPECT_GT(given, 0);
    EXPECT_GT(found, 0);
    EXPECT_GT(empty, 0);
}

// What the boxes show besides digits: candidates while they are shown, and
// the frame of a repeated digit. The puzzle form keeps neither.
TEST_F(PrintTest, TheShownFormHasTheCandidatesAndRepeatFramesThePuzzleFormNeither) {
    TypePuzzle(kLadderPuzzle);
    Click(dialog->analyseButton());
    int empty = 0;
    while (!Cell(empty).text().isEmpty()) ++empty;
    EXPECT_EQ(Sample(SaveShown(), empty).candidateGrey, 0) << "candidates not shown";
    dialog->candidatesAction()->setChecked(true);
    EXPECT_GT(Sample(SaveShown(), empty).candidateGrey, 20);
    EXPECT_EQ(Sample(SavePuzzle(), empty).candidateGrey, 0);

    Click(dialog->clearButton());
    Type(0, "5");
    Type(1, "5");
    Type(9, "7");
    const QImage shown = SaveShown();
    EXPECT_GT(Sample(shown, 0).red, 200);
    EXPECT_GT(Sample(shown, 1).red, 200);
    EXPECT_EQ(Sample(shown, 9).red, 0);
    const QImage puzzle = SavePuzzle();
    EXPECT_TRUE(AllGrey(puzzle));
    EXPECT_GT(Sample(puzzle, 0).black, 200);
}

// A box's text as it stands, not as the board last read it: the shown form
// has what the user sees, the puzzle form the number the press would read.
TEST_F(PrintTest, ADigitTypedWithSpacesIsDrawnAsItsNumberInThePuzzleForm) {
    Type(40, " 7");
    Type(41, "x");
    const QImage puzzle = SavePuzzle();
    EXPECT_GT(Sample(puzzle, 40).black, 200);
    EXPECT_EQ(Sample(puzzle, 41).black, 0) << "no number: no digit of the puzzle";
    EXPECT_GT(Sample(SaveShown(), 41).black, 50) << "shown as typed";
}

// The file kind follows the name: .png and .pdf in any case, ".png" added
// to a name without a suffix.
TEST_F(PrintTest, TheNameChoosesPngOrPdf) {
    TypePuzzle(kLadderPuzzle);
    struct Case {
        QString chosen;
        QString written;
        const char* start;
    };
    const Case cases[] = {
        {"a.png", "a.png", "\x89PNG"}, {"b.PNG", "b.PNG", "\x89PNG"}, {"c.pdf", "c.pdf", "%PDF-"},
        {"d.Pdf", "d.Pdf", "%PDF-"},   {"e", "e.png", "\x89PNG"},     {"f.", "f.png", "\x89PNG"},
    };
    for (const Case& c : cases) {
        for (QAction* action : {dialog->savePictureAction(), dialog->saveShownPictureAction()}) {
            SCOPED_TRACE(c.chosen.toStdString() + " " + action->text().toStdString());
            QFile::remove(Path(c.written));
            chooser.path = Path(c.chosen);
            action->trigger();
            EXPECT_TRUE(user.TakeMessages().isEmpty());
            const QByteArray bytes = FileBytes(Path(c.written));
            EXPECT_TRUE(bytes.startsWith(c.start));
            if (bytes.startsWith("%PDF")) {
                EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
            }
        }
    }
}

// Printing goes to the printer the user chose; here, the print dialog's
// PDF file.
TEST_F(PrintTest, BothFormsPrintToTheChosenPrinter) {
    TypePuzzle(kLadderPuzzle);
    Click(dialog->analyseButton());
    for (QAction* action : {dialog->printAction(), dialog->printShownAction()}) {
        SCOPED_TRACE(action->text().toStdString());
        QFile::remove(Path("printed.pdf"));
        const int calls = printerChooser.calls;
        action->trigger();
        EXPECT_EQ(printerChooser.calls, calls + 1);
        EXPECT_TRUE(user.TakeMessages().isEmpty());
        const QByteArray bytes = FileBytes(Path("printed.pdf"));
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    }
}

TEST_F(PrintTest, CancellingThePrintOrFileDialogDoesNothing) {
    TypePuzzle(kLadderPuzzle);
    printerChooser.cancel = true;
    chooser.path.reset();
    for (QAction* action : Actions()) action->trigger();
    EXPECT_EQ(printerChooser.calls, 2);
    EXPECT_EQ(chooser.calls, 2);
    EXPECT_TRUE(user.seen.empty());
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::Files), QStringList{"kaito.txt"});
}

// A picture that cannot be written is reported, never passed over as saved:
// a missing folder, a folder in the file's place, a name of another kind.
TEST_F(PrintTest, AFileThatCannotBeWrittenIsReported) {
    TypePuzzle(kLadderPuzzle);
    ASSERT_TRUE(QDir(workDir.path()).mkdir("folder.png"));
    struct Case {
        QString name;
        QString message;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"missing/x.png", PictureSaveFailedMessage(Path("missing/x.png")), QMessageBox::Critical},
        {"missing/x.pdf", PictureSaveFailedMessage(Path("missing/x.pdf")), QMessageBox::Critical},
        {"missing/x", PictureSaveFailedMessage(Path("missing/x.png")), QMessageBox::Critical},
        {"folder.png", PictureSaveFailedMessage(Path("folder.png")), QMessageBox::Critical},
        {"x.jpg", PictureNameMessage(Path("x.jpg")), QMessageBox::Warning},
        {"x.sdk", PictureNameMessage(Path("x.sdk")), QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        for (QAction* action : {dialog->savePictureAction(), dialog->saveShownPictureAction()}) {
            SCOPED_TRACE(c.name.toStdString() + " " + action->text().toStdString());
            user.seen.clear();
            chooser.path = Path(c.name);
            action->trigger();
            ASSERT_EQ(user.seen.size(), 1u);
            EXPECT_EQ(user.seen[0].text, c.message);
            EXPECT_EQ(user.seen[0].icon, c.icon);
        }
    }
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::Files), QStringList{"kaito.txt"});
    EXPECT_TRUE(QFileInfo(Path("folder.png")).isDir());
}

TEST_F(PrintTest, APrintThatFailsIsReported) {
    TypePuzzle(kLadderPuzzle);
    const QString path = Path("missing/printed.pdf");
    printerChooser.printer.setOutputFileName(path);
    for (QAction* action : {dialog->printAction(), dialog->printShownAction()}) {
        SCOPED_TRACE(action->text().toStdString());
        user.seen.clear();
        action->trigger();
        ASSERT_EQ(user.seen.size(), 1u);
        EXPECT_EQ(user.seen[0].text, PrintFailedMessage(path));
        EXPECT_EQ(user.seen[0].icon, QMessageBox::Critical);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The keys work from a cell box, and type nothing into it; the menu of the
// dialog's background offers the four after the solutions, before About.
TEST_F(PrintTest, TheKeysWorkFromACellBoxAndTheMenuOffersAllFour) {
    TypePuzzle(kLadderPuzzle);
    Click(dialog->analyseButton());
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    Cell(0).setFocus();
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool prints;
        bool shown;  // a saved picture: as shown (found digits red) or the puzzle
    };
    const Case cases[] = {
        {Qt::Key_P, ctrl, true, false},
        {Qt::Key_P, ctrl | Qt::AltModifier, true, true},
        {Qt::Key_S, ctrl | Qt::ShiftModifier, false, false},
        {Qt::Key_S, ctrl | Qt::ShiftModifier | Qt::AltModifier, false, true},
    };
    int found = 0;
    while (kLadderPuzzle[static_cast<std::size_t>(found)] != '.' || Cell(found).text().isEmpty()) ++found;
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        QFile::remove(Path("printed.pdf"));
        QFile::remove(Path("key.png"));
        chooser.path = Path("key.png");
        const int printed = printerChooser.calls;
        QTest::keyClick(&Cell(0), c.key, c.modifiers);
        EXPECT_EQ(Cell(0).text(), "");
        EXPECT_EQ(printerChooser.calls, printed + (c.prints ? 1 : 0));
        EXPECT_EQ(QFileInfo::exists(Path("printed.pdf")), c.prints);
        EXPECT_EQ(QFileInfo::exists(Path("key.png")), !c.prints);
        if (!c.prints) {
            EXPECT_EQ(Sample(QImage(Path("key.png")), found).red > 200, c.shown);
        }
    }

    const QPoint background(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, dialog->mapToGlobal(background));
    user.ChooseMenuItem(QStringLiteral("画面を画像として保存..."));
    chooser.path = Path("menu.png");
    QApplication::sendEvent(dialog.get(), &event);
    const QStringList items = user.menuItems;
    const qsizetype about = items.size() - 1;
    ASSERT_GE(about, 7);
    EXPECT_EQ(items.mid(about - 7), (QStringList{"行の上限なしで探索", "", "印刷...", "画面を印刷...",
                                                 "画像として保存...", "画面を画像として保存..."} +
                                     QStringList{"", items[about]}));
    EXPECT_GT(Sample(QImage(Path("menu.png")), found).red, 200);
}

}  // namespace
}  // namespace vexa::testing
