// Files dropped on the dialog: a ".sdk" file loads as the load command loads
// it (bytes, not characters); any other file is read as text for its first
// puzzle. Both show the grid as a load does.
#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "dialog/file_messages.h"
#include "dialog_fixture.h"
#include "support/boards.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

using namespace ui;

// What became of each event of a drag.
struct DragOutcome {
    bool entered = false;
    bool moved = false;
    bool dropped = false;
};

// Drags `mime` onto `target` and drops it there, as the window system
// delivers a drag from a file manager: enter, a move, the drop. Then lets
// the dialog load. (The drop is sent even after a refusal, which a window
// system would not do: a refused drag must do nothing even then.)
DragOutcome DragAndDrop(QWidget& target, const QMimeData& mime) {
    const QPoint at = target.rect().center();
    DragOutcome outcome;
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    outcome.entered = enter.isAccepted();
    QDragMoveEvent move(at + QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    outcome.moved = move.isAccepted();
    QDropEvent drop(QPointF(at + QPoint(1, 1)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    outcome.dropped = drop.isAccepted();
    QCoreApplication::processEvents();  // the file is loaded once the drop is over
    return outcome;
}

// File managers send a file as its URL and its path as text: no box may
// take the text.
void SetDraggedUrl(QMimeData& mime, const QUrl& url) {
    mime.setUrls({url});
    mime.setText(url.isLocalFile() ? url.toLocalFile() : url.toString());
}

// True when every event of the drag of the file at `path` was accepted.
bool DropFileOn(QWidget& target, const QString& path) {
    QMimeData mime;
    SetDraggedUrl(mime, QUrl::fromLocalFile(path));
    const DragOutcome outcome = DragAndDrop(target, mime);
    return outcome.entered && outcome.moved && outcome.dropped;
}

// Where a drag may end: the dialog's background, a cell box, a level box,
// a button (which takes no drops: the dialog does).
using DropPlace = QWidget* (*)(const MainDialog& dialog);
QWidget* Background(const MainDialog& dialog) { return const_cast<MainDialog*>(&dialog); }
QWidget* CellBox(const MainDialog& dialog) { return dialog.cellBox(40); }
QWidget* LevelBox(const MainDialog& dialog) { return dialog.problemLevelBox(); }
QWidget* Button(const MainDialog& dialog) { return dialog.analyseButton(); }

TEST_F(DialogTest, APuzzleFileDroppedOnABoxLoadsItsBytesAsTheLoadCommandDoes) {
    // 05, then the character '5' (the number 53), then zeros; 09 last.
    QByteArray bytes = QByteArray(
                           "\x05"
                           "5") +
                       QByteArray(79, '\0');
    bytes[80] = '\x09';
    WriteAll(Path("dropped.SDK"), bytes);
    Cell(2).setText("x");  // 0 in the file: the box is emptied
    SolveLevel().setText("x");

    ASSERT_TRUE(DropFileOn(Cell(40), Path("dropped.SDK")));

    EXPECT_TRUE(user.seen.empty());
    EXPECT_EQ(Cell(0).text(), "5");
    EXPECT_EQ(Cell(1).text(), "53");
    EXPECT_EQ(Cell(2).text(), QString());
    EXPECT_EQ(Cell(40).text(), QString());  // the path was not dropped into the box
    EXPECT_EQ(Cell(80).text(), "9");
    EXPECT_EQ(SolveLevel().text(), "0");
    const Board& board = dialog->engine().board();
    EXPECT_EQ(board.cells[1].value, 53);
    EXPECT_EQ(board.cells[0].given, 0);  // values only, no flags
}

TEST_F(DialogTest, ATextFileDroppedOnTheDialogShowsItsFirstPuzzle) {
    QByteArray grid;
    for (int row = 0; row < 9; ++row) grid += QByteArray(kLadderPuzzle.data() + 9 * row, 9) + "\n";
    WriteAll(Path("club sheet.txt"),
             "# Two puzzles from the club sheet\n\n" + grid + "\n" +
                 QByteArray(kLadderPuzzle.data(), 81).replace('.', '0') +
                 "\n534678912672195348198342567859761423426853791713924856961537284287419635345286179\n");
    Cell(0).setText("x");  // an empty cell of the puzzle: the box is emptied
    ProblemLevel().setText("x");

    ASSERT_TRUE(DropFileOn(*dialog, Path("club sheet.txt")));

    EXPECT_TRUE(user.seen.empty());
    EXPECT_EQ(CellTexts(), PuzzleTexts(kLadderPuzzle));
    EXPECT_EQ(ProblemLevel().text(), "0");
    const Board& board = dialog->engine().board();
    for (int k = 0; k < 81; ++k) {
        const char ch = kLadderPuzzle[static_cast<std::size_t>(k)];
        EXPECT_EQ(board.cells[k].value, ch == '.' ? 0 : ch - '0') << k;
        EXPECT_EQ(board.cells[k].given, 0) << k;
    }
}

TEST_F(DialogTest, ADroppedFileWithoutAPuzzleIsReportedAndChangesNothing) {
    WriteAll(Path("picture.png"),
             QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(200, '\x05'));
    WriteAll(Path("notes.txt"), "Bring the 2019 sheets.\n12345678\n");
    // A puzzle follows, but the text before it breaks the rule.
    WriteAll(Path("scores.txt"), "Scores\n1-0 2-1\n\n" + QByteArray(kLadderPuzzle.data(), 81) + "\n");
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {"picture.png", DataFileNoPuzzleMessage(Path("picture.png"))},
        {"notes.txt", DataFileNoPuzzleMessage(Path("notes.txt"))},
        {"scores.txt", DataFileNoPuzzleMessage(Path("scores.txt"))},
        {"gone.txt", DataFileOpenFailedMessage(Path("gone.txt"))},
    };
    Cell(7).setText("3");
    SolveLevel().setText("x");
    for (const auto& c : cases) {
        ASSERT_TRUE(DropFileOn(*dialog, Path(c.name))) << c.name.toStdString();
        ASSERT_EQ(user.seen.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(user.seen[0].text, c.message);
        EXPECT_EQ(user.seen[0].icon, QMessageBox::Warning);
        EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
        user.seen.clear();
        QStringList expected = PuzzleTexts(std::string(81, '.'));
        expected[7] = "3";
        EXPECT_EQ(CellTexts(), expected) << c.name.toStdString();
        EXPECT_EQ(SolveLevel().text(), "x") << c.name.toStdString();
        for (const vexa::Cell& cell : dialog->engine().board().cells) EXPECT_EQ(cell.value, 0);
    }
}

// A puzzle file or a text file, dropped anywhere: on the background, on a
// cell box, on a level box or on a button. The boxes show the file's puzzle
// afterwards, as a load shows it.
TEST_F(DialogTest, AFileDroppedAnywhereOnTheDialogIsLoaded) {
    QByteArray sdk(81, '\0');
    for (int k = 0; k < 81; ++k) {
        const char ch = kLadderPuzzle[static_cast<std::size_t>(k)];
        if (ch != '.') sdk[k] = static_cast<char>(ch - '0');
    }
    WriteAll(Path("ladder.sdk"), sdk);
    WriteAll(Path("ladder.txt"), "Ladder\n" + QByteArray(kLadderPuzzle.data(), 81) + "\n");
    ASSERT_TRUE(QDir(workDir.path()).mkdir("folder"));
    const struct {
        const char* name;
        DropPlace place;
        QList<QUrl> urls;
    } cases[] = {
        {"puzzle file on the background", Background, {QUrl::fromLocalFile(Path("ladder.sdk"))}},
        {"puzzle file on a cell box", CellBox, {QUrl::fromLocalFile(Path("ladder.sdk"))}},
        {"puzzle file on a button", Button, {QUrl::fromLocalFile(Path("ladder.sdk"))}},
        {"text file on the background", Background, {QUrl::fromLocalFile(Path("ladder.txt"))}},
        {"text file on a cell box", CellBox, {QUrl::fromLocalFile(Path("ladder.txt"))}},
        {"text file on a level box", LevelBox, {QUrl::fromLocalFile(Path("ladder.txt"))}},
        {"a folder, then a text file",
         CellBox,
         {QUrl::fromLocalFile(Path("folder")), QUrl::fromLocalFile(Path("ladder.txt"))}},
    };
    for (const auto& c : cases) {
        Click(dialog->clearButton());
        SolveLevel().setText("x");
        QMimeData mime;
        mime.setUrls(c.urls);
        mime.setText(c.urls.front().toLocalFile());

        const DragOutcome outcome = DragAndDrop(*c.place(*dialog), mime);

        EXPECT_TRUE(outcome.entered && outcome.moved && outcome.dropped) << c.name;
        EXPECT_TRUE(user.seen.empty()) << c.name;
        EXPECT_EQ(CellTexts(), PuzzleTexts(kLadderPuzzle)) << c.name;
        EXPECT_EQ(SolveLevel().text(), "0") << c.name;
        const Board& board = dialog->engine().board();
        for (int k = 0; k < 81; ++k) {
            const char ch = kLadderPuzzle[static_cast<std::size_t>(k)];
            EXPECT_EQ(board.cells[k].value, ch == '.' ? 0 : ch - '0') << c.name << ", cell " << k;
        }
        user.seen.clear();
    }
}

// A drag with nothing to load (a folder, a web link, plain text over the
// background) is refused at every step wherever it goes: no message, no box
// takes the text it carries, the board stays as it was.
TEST_F(DialogTest, ARefusedDragChangesNothing) {
    // The window system offers a drag only to widgets that accept drops; the
    // background and the buttons rely on the dialog's.
    EXPECT_TRUE(dialog->acceptDrops());
    ASSERT_TRUE(QDir(workDir.path()).mkdir("folder.sdk"));
    const QUrl folder = QUrl::fromLocalFile(Path("folder.sdk"));
    const QUrl link("https://localhost/puzzle.sdk");
    const struct {
        const char* name;
        DropPlace place;
        QList<QUrl> urls;  // none: a drag of plain text
    } cases[] = {
        {"folder on the background", Background, {folder}},
        {"folder on a cell box", CellBox, {folder}},
        {"folder on a level box", LevelBox, {folder}},
        {"web link on the background", Background, {link}},
        {"web link on a cell box", CellBox, {link}},
        {"folder and web link on a button", Button, {folder, link}},
        {"plain text on the background", Background, {}},
    };
    Cell(7).setText("3");
    SolveLevel().setText("x");
    for (const auto& c : cases) {
        QMimeData mime;
        if (!c.urls.isEmpty()) mime.setUrls(c.urls);
        mime.setText(c.urls.isEmpty() ? QString::fromUtf8(kLadderPuzzle.data(), 81)
                                      : c.urls.front().toString());

        const DragOutcome outcome = DragAndDrop(*c.place(*dialog), mime);

        EXPECT_FALSE(outcome.entered) << c.name;
        EXPECT_FALSE(outcome.moved) << c.name;
        EXPECT_FALSE(outcome.dropped) << c.name;
        EXPECT_TRUE(user.seen.empty()) << c.name;
        QStringList expected = PuzzleTexts(std::string(81, '.'));
        expected[7] = "3";
        EXPECT_EQ(CellTexts(), expected) << c.name;
        EXPECT_EQ(SolveLevel().text(), "x") << c.name;
        EXPECT_EQ(ProblemLevel().text(), "0") << c.name;
        for (const vexa::Cell& cell : dialog->engine().board().cells) EXPECT_EQ(cell.value, 0) << c.name;
    }
}

// Plain text dragged onto a box is the box's own drop, as typed text is
// (a full-width digit becomes the ASCII digit).
TEST_F(DialogTest, TextDraggedOntoABoxIsTheBoxsOwn) {
    QMimeData mime;
    mime.setText("７");
    const DragOutcome outcome = DragAndDrop(Cell(40), mime);
    EXPECT_TRUE(outcome.entered && outcome.moved && outcome.dropped);
    QStringList expected = PuzzleTexts(std::string(81, '.'));
    expected[40] = "7";
    EXPECT_EQ(CellTexts(), expected);
    EXPECT_TRUE(user.seen.empty());
    for (const vexa::Cell& cell : dialog->engine().board().cells) EXPECT_EQ(cell.value, 0);
}

}  // namespace
}  // namespace vexa::testing
