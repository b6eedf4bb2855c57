// Files dropped on the dialog: a ".sdk" file loads as the load command loads
// it (bytes, not characters); any other file is read as text for its first
// puzzle. Both show the grid as a load does.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "dialog_fixture.h"
#include "dialog/file_messages.h"
#include "support/boards.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

using namespace ui;

// Drags `mime` over `target` and drops it there, as a file manager does,
// then lets the dialog load. False when the drag was refused.
bool DropOn(QWidget& target, const QMimeData& mime) {
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    QCoreApplication::processEvents();  // the file is loaded once the drop is over
    return drop.isAccepted();
}

bool DropFileOn(QWidget& target, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    mime.setText(path);  // file managers send the path as text too: no box may take it
    return DropOn(target, mime);
}

TEST_F(DialogTest, APuzzleFileDroppedOnABoxLoadsItsBytesAsTheLoadCommandDoes) {
    // 05, then the character '5' (the number 53), then zeros; 09 last.
    QByteArray bytes = QByteArray(
                           "\x05"
                           "5") +
                       QByteArray(79, '\0');
    bytes[80] = '\x09';
    WriteAll(Path("dropped.SDK"), bytes);
    Cell(2).setText("x");  // 0 in the file: the box keeps its text
    SolveLevel().setText("x");

    ASSERT_TRUE(DropFileOn(Cell(40), Path("dropped.SDK")));

    EXPECT_TRUE(user.seen.empty());
    EXPECT_EQ(Cell(0).text(), "5");
    EXPECT_EQ(Cell(1).text(), "53");
    EXPECT_EQ(Cell(2).text(), "x");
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
    Cell(0).setText("x");  // an empty cell of the puzzle: the box keeps its text
    ProblemLevel().setText("x");

    ASSERT_TRUE(DropFileOn(*dialog, Path("club sheet.txt")));

    EXPECT_TRUE(user.seen.empty());
    QStringList expected = PuzzleTexts(kLadderPuzzle);
    expected[0] = "x";
    EXPECT_EQ(CellTexts(), expected);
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
    ASSERT_TRUE(QDir(workDir.path()).mkdir("folder"));
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {"picture.png", DataFileNoPuzzleMessage(Path("picture.png"))},
        {"notes.txt", DataFileNoPuzzleMessage(Path("notes.txt"))},
        {"scores.txt", DataFileNoPuzzleMessage(Path("scores.txt"))},
        {"gone.txt", DataFileOpenFailedMessage(Path("gone.txt"))},
        {"folder", DataFileOpenFailedMessage(Path("folder"))},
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

TEST_F(DialogTest, OnlyLocalFilesAreTakenFromADrag) {
    // The window system offers a drag only to widgets that accept drops; the
    // background and the buttons rely on the dialog's.
    EXPECT_TRUE(dialog->acceptDrops());
    QMimeData link;
    link.setUrls({QUrl("https://localhost/puzzle.sdk")});
    QMimeData text;
    text.setText(QString::fromUtf8(kLadderPuzzle.data(), 81));
    EXPECT_FALSE(DropOn(*dialog, link));
    EXPECT_FALSE(DropOn(*dialog, text));
    EXPECT_TRUE(user.seen.empty());
    EXPECT_EQ(CellTexts(), PuzzleTexts(std::string(81, '.')));
}

}  // namespace
}  // namespace vexa::testing
