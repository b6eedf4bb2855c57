// Puzzle files of the common kinds through the load command, a drop and
// `vexa FILE` alike: a file whose first puzzle reads as text gives that
// puzzle, whatever its name; a file of 81 bytes or more that is no text
// gives its bytes; a shorter one is refused and changes nothing.
#include <QApplication>
#include <QMimeData>
#include <QUrl>

#include "dialog/command_line.h"
#include "dialog/file_messages.h"
#include "dialog_fixture.h"
#include "support/boards.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

QString Refusal(const QString& path) { return "「" + path + "」は数独問題ファイルとして読めません。"; }

// The ladder puzzle as nine lines, each ended by `end`.
QByteArray NineLines(const char* end) {
    QByteArray text;
    for (int row = 0; row < 9; ++row) text += QByteArray(kLadderPuzzle.data() + 9 * row, 9) + end;
    return text;
}

// How a file reaches the dialog.
enum class Way { LoadButton, Drop, CommandLine };

class PuzzleFileKindTest : public DialogTest {
   protected:
    void Open(Way way, const QString& path) {
        switch (way) {
            case Way::LoadButton:
                chooser.path = path;
                Click(dialog->loadButton());
                break;
            case Way::Drop:
                dialog->loadDroppedFile(path);
                break;
            case Way::CommandLine:
                OpenFilesGiven(*dialog, {path});
                break;
        }
    }

    // An earlier puzzle in the grid, a box typed over and a level box
    // written: what a refusal must leave as it is.
    void PrepareEarlierGrid() {
        Click(dialog->clearButton());
        TypePuzzle(kSolvedGrid);
        Click(dialog->analyseButton());  // reads the boxes: every cell a value
        user.TakeMessages();
        Type(0, "typed");
        SolveLevel().setText("x");
    }
};

// Text files as they circulate, with any name: the grid shows their first
// puzzle, cleared as a load clears it, with no message.
TEST_F(PuzzleFileKindTest, AFileWhoseFirstPuzzleReadsAsTextGivesThatPuzzle) {
    const struct {
        QString name;
        QByteArray text;
        std::vector<Way> ways;  // a drop and vexa-cli read only "*.sdk" this way
    } cases[] = {
        {"nine lines.sdk", NineLines("\n"), {Way::LoadButton, Way::Drop, Way::CommandLine}},
        {"one line.SDK",
         QByteArray(kLadderPuzzle.data(), 81).replace('.', '0') + "\n",
         {Way::LoadButton, Way::Drop, Way::CommandLine}},
        {"headers.sdk",
         "#A someone\r\n#D a hard one\r\n[Puzzle]\r\n" + NineLines("\r\n"),
         {Way::LoadButton, Way::Drop, Way::CommandLine}},
        {"old mac.sdk", "# from an old machine\r" + NineLines("\r"), {Way::LoadButton, Way::Drop}},
        {"no extension", "[Puzzle]\n" + NineLines("\n"), {Way::LoadButton}},
    };
    for (const auto& c : cases) {
        WriteAll(Path(c.name), c.text);
        for (const Way way : c.ways) {
            SCOPED_TRACE(c.name.toStdString() + ", way " + std::to_string(static_cast<int>(way)));
            PrepareEarlierGrid();
            Open(way, Path(c.name));
            EXPECT_TRUE(user.TakeMessages().isEmpty());
            EXPECT_EQ(CellTexts(), PuzzleTexts(kLadderPuzzle));
            EXPECT_EQ(SolveLevel().text(), "0");
            const Board& board = dialog->engine().board();
            for (int k = 0; k < 81; ++k) {
                const char ch = kLadderPuzzle[static_cast<std::size_t>(k)];
                EXPECT_EQ(board.cells[k].value, ch == '.' ? 0 : ch - '0') << k;
                EXPECT_EQ(board.cells[k].given, 0) << k;
            }
        }
    }
}

// A short file that is no text: the whole path is named, and neither the
// board nor any box changes (the typed-over box and the level box keep
// their text). A loaded file that is no text and is long enough gives its
// bytes, as it always did.
TEST_F(PuzzleFileKindTest, AShortFileThatIsNoTextIsRefusedAndChangesNothing) {
    WriteAll(Path("forty.sdk"), QByteArray(40, '\x03'));
    WriteAll(Path("empty.sdk"), QByteArray());
    WriteAll(Path("eighty cells.sdk"), QByteArray(kLadderPuzzle.data(), 80));
    WriteAll(Path("%1 %2 <b>短い.dat"), QByteArray(9, '\x05'));
    const struct {
        QString name;
        std::vector<Way> ways;
    } cases[] = {
        {"forty.sdk", {Way::LoadButton, Way::Drop, Way::CommandLine}},
        {"empty.sdk", {Way::LoadButton, Way::Drop}},
        {"eighty cells.sdk", {Way::LoadButton, Way::Drop}},
        {"%1 %2 <b>短い.dat", {Way::LoadButton}},
    };
    for (const auto& c : cases) {
        for (const Way way : c.ways) {
            SCOPED_TRACE(c.name.toStdString() + ", way " + std::to_string(static_cast<int>(way)));
            PrepareEarlierGrid();
            const QStringList boxesBefore = CellTexts();
            Board before = dialog->engine().board();
            Open(way, Path(c.name));
            QCoreApplication::processEvents();
            ASSERT_EQ(user.seen.size(), 1u);
            EXPECT_EQ(user.seen[0].text, Refusal(Path(c.name)));
            EXPECT_EQ(user.seen[0].textFormat, Qt::PlainText);
            EXPECT_EQ(user.seen[0].icon, QMessageBox::Warning);
            EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
            user.seen.clear();
            EXPECT_EQ(CellTexts(), boxesBefore);
            EXPECT_EQ(Cell(0).text(), "typed");
            EXPECT_EQ(SolveLevel().text(), "x");
            const Board& board = dialog->engine().board();
            for (int k = 0; k < 81; ++k) {
                EXPECT_EQ(board.cells[k].value, before.cells[k].value) << k;
                EXPECT_EQ(board.cells[k].given, before.cells[k].given) << k;
                EXPECT_EQ(board.cells[k].found, before.cells[k].found) << k;
            }
        }
    }
}

// A dropped file of another name is text as before, and a short one that
// holds no puzzle says so in the words of a text.
TEST_F(PuzzleFileKindTest, ADroppedFileOfAnotherNameIsTextAsBefore) {
    WriteAll(Path("forty.txt"), QByteArray(40, '\x03'));
    dialog->loadDroppedFile(Path("forty.txt"));
    EXPECT_EQ(user.TakeMessages(), QStringList{DataFileNoPuzzleMessage(Path("forty.txt"))});
}

}  // namespace
}  // namespace vexa::testing
