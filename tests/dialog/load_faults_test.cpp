// The load command against files that cannot be read as puzzles, files of
// every length, and paths holding anything a file name may hold: the user
// is told exactly which path failed, and nothing on the board is lost.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dialog_fixture.h"
#include "pipe_rescuer.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

using namespace ui;

// The open and read failures as the user reads them, the path inserted
// literally.
QString OpenFailedText(const QString& path) { return "データファイル(" + path + ")が開けません。\n"; }
QString ReadFailedText(const QString& path) {
    return "データファイル(" + path + ")の読み込み中にエラーが発生しました。";
}

// A name that is markup, printf and Qt formats all at once, with Japanese
// and spaces: shown as it stands, it proves no layer interpreted it.
const QString kHostileName = "<b>太字 &lt; %s %n %1 %% 数独.sdk";

// A path of several thousand characters, longer than any path the system
// accepts, made of parts that each look like markup or a format.
QString ThousandsOfCharactersPath(const QDir& dir) {
    QString path = dir.path();
    while (path.size() < 6000) path += "/数独 問題 %s %n <i>" + QString(40, QChar('x'));
    return path + ".sdk";
}

class LoadFaultTest : public DialogTest {
   protected:
    // An earlier load put 9 and 8 into cells 0 and 1; since then the user
    // typed over box 0, into the empty box 2 and into the solving level.
    void PrepareTypedOverGrid() {
        QByteArray bytes(81, '\0');
        bytes[0] = 9;
        bytes[1] = 8;
        WriteAll(Path("earlier.sdk"), bytes);
        chooser.path = Path("earlier.sdk");
        Click(dialog->loadButton());
        ASSERT_EQ(Cell(0).text(), "9");
        Type(0, "typed over");
        Type(2, "typed");
        SolveLevel().setText("x");
        ASSERT_TRUE(user.seen.empty());
    }

    // What a load that read nothing leaves: the board as it was, shown again
    // (non-zero cells rewritten, zero cells' boxes as typed, levels "0").
    void ExpectTypedOverGridShownAgain() {
        const Board& board = dialog->engine().board();
        EXPECT_EQ(board.cells[0].value, 9);
        EXPECT_EQ(board.cells[1].value, 8);
        for (int k = 2; k < 81; ++k) EXPECT_EQ(board.cells[k].value, 0) << k;
        EXPECT_EQ(Cell(0).text(), "9");
        EXPECT_EQ(Cell(1).text(), "8");
        EXPECT_EQ(Cell(2).text(), "typed");
        EXPECT_EQ(SolveLevel().text(), "0");
    }

    // What a load cut short by a read error leaves: the boxes as typed (the
    // grid is not shown again), and no value changed.
    void ExpectTypedOverGridKept() {
        const Board& board = dialog->engine().board();
        EXPECT_EQ(board.cells[0].value, 9);
        EXPECT_EQ(board.cells[1].value, 8);
        EXPECT_EQ(Cell(0).text(), "typed over");
        EXPECT_EQ(Cell(1).text(), "8");
        EXPECT_EQ(Cell(2).text(), "typed");
        EXPECT_EQ(SolveLevel().text(), "x");
    }

    // Exactly one message, as plain text with an OK button.
    void ExpectOneMessage(const QString& text, QMessageBox::Icon icon) {
        ASSERT_EQ(user.seen.size(), 1u);
        const SeenModal& box = user.seen[0];
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.textFormat, Qt::PlainText);
        EXPECT_EQ(box.icon, icon);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
    }
    // The open failure naming `path`.
    void ExpectOpenFailureReported(const QString& path) {
        ExpectOneMessage(OpenFailedText(path), QMessageBox::Warning);
    }
};

// --- loads that read nothing ------------------------------------------------

// Each prepares a path in `dir` that no load can read a puzzle from.
QString MissingFile(const QDir& dir) { return dir.filePath("absent.sdk"); }
QString Folder(const QDir& dir) {
    dir.mkdir("folder.sdk");
    return dir.filePath("folder.sdk");
}
// A plain file where a folder should be: refused to root as well.
QString PathUnderAPlainFile(const QDir& dir) {
    WriteAll(dir.filePath("plain.sdk"), QByteArray(81, '\x01'));
    return dir.filePath("plain.sdk/inner.sdk");
}
QString DanglingLink(const QDir& dir) {
    QFile::link(dir.filePath("gone.sdk"), dir.filePath("dangling.sdk"));
    return dir.filePath("dangling.sdk");
}
QString LinkLoop(const QDir& dir) {
    QFile::link(dir.filePath("b.sdk"), dir.filePath("a.sdk"));
    QFile::link(dir.filePath("a.sdk"), dir.filePath("b.sdk"));
    return dir.filePath("a.sdk");
}
// A device is no puzzle file (and some, like a terminal, would keep the
// dialog waiting for input).
QString Device(const QDir&) { return QStringLiteral("/dev/zero"); }
QString MarkupAndFormatsInTheName(const QDir& dir) { return dir.filePath(kHostileName); }
// A missing folder with formats in its name, holding a file name longer
// than any the system accepts.
QString MissingFolderAndOverlongName(const QDir& dir) {
    return dir.filePath("no %s such %1 folder%%/" + QString(300, QChar('n')) + ".sdk");
}
// A file that opens but cannot be read: this process's own memory file
// fails with an I/O error at offset 0.
QString OwnMemory(const QDir&) { return QStringLiteral("/proc/self/mem"); }

enum class LoadFault {
    Cancelled,   // the user cancels the file dialog
    CannotOpen,  // reported; the grid is shown again
    CannotRead,  // opens, but reading fails: reported with the stop icon, the boxes left as they are
};

struct ReadsNothingCase {
    const char* name;
    LoadFault fault;
    QString (*make)(const QDir& dir) = nullptr;  // none when cancelled
};

void PrintTo(const ReadsNothingCase& c, std::ostream* out) { *out << c.name; }

class LoadReadingNothingTest : public LoadFaultTest,
                               public ::testing::WithParamInterface<ReadsNothingCase> {};

// Nothing on the board is lost, no file is created, and a failure names
// the whole path.
TEST_P(LoadReadingNothingTest, NamesTheWholePathAndLosesNothing) {
    const ReadsNothingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PrepareTypedOverGrid());
    const std::optional<QString> path =
        c.make ? std::optional<QString>(c.make(QDir(workDir.path()))) : std::nullopt;
    const QStringList entriesBefore = FolderEntries(workDir.path());
    chooser.path = path;
    Click(dialog->loadButton());

    switch (c.fault) {
        case LoadFault::Cancelled:
            EXPECT_EQ(chooser.calls, 2);  // the earlier load and this one
            EXPECT_TRUE(user.seen.empty());
            ExpectTypedOverGridShownAgain();
            break;
        case LoadFault::CannotOpen:
            ExpectOpenFailureReported(*path);
            ExpectTypedOverGridShownAgain();
            break;
        case LoadFault::CannotRead:
            ExpectOneMessage(ReadFailedText(*path), QMessageBox::Critical);
            ExpectTypedOverGridKept();
            break;
    }
    EXPECT_EQ(FolderEntries(workDir.path()), entriesBefore);  // nothing created
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LoadReadingNothingTest,
    ::testing::Values(
        ReadsNothingCase{"Cancelled", LoadFault::Cancelled},
        ReadsNothingCase{"MissingFile", LoadFault::CannotOpen, MissingFile},
        ReadsNothingCase{"Folder", LoadFault::CannotOpen, Folder},
        ReadsNothingCase{"PathUnderAPlainFile", LoadFault::CannotOpen, PathUnderAPlainFile},
        ReadsNothingCase{"DanglingLink", LoadFault::CannotOpen, DanglingLink},
        ReadsNothingCase{"LinkLoop", LoadFault::CannotOpen, LinkLoop},
        ReadsNothingCase{"Device", LoadFault::CannotOpen, Device},
        ReadsNothingCase{"MarkupAndFormatsInTheName", LoadFault::CannotOpen, MarkupAndFormatsInTheName},
        ReadsNothingCase{"MissingFolderAndOverlongName", LoadFault::CannotOpen, MissingFolderAndOverlongName},
        ReadsNothingCase{"ThousandsOfCharacters", LoadFault::CannotOpen, ThousandsOfCharactersPath},
        ReadsNothingCase{"ReadError", LoadFault::CannotRead, OwnMemory}),
    [](const ::testing::TestParamInfo<ReadsNothingCase>& info) { return std::string(info.param.name); });

// The reading says what came of it, so that the load shows the board again
// after a failed open and leaves the boxes as they are after a read cut
// short or a refusal: read (the values stored), not opened (nothing
// changed), cut short, not a puzzle file (nothing changed).
TEST_F(LoadFaultTest, ReadingAPuzzleFileSaysWhatCameOfIt) {
    using Read = MainDialog::PuzzleFileRead;
    const QDir dir(workDir.path());
    WriteAll(Path("short.sdk"), QByteArray(40, '\x03'));
    WriteAll(Path("full.sdk"), QByteArray(81, '\x03'));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.sdk")).constData(), 0600), 0);
    const PipeRescuer rescuer(Path("pipe.sdk"), O_WRONLY | O_NONBLOCK);
    const struct {
        QString path;
        Read outcome;
        int cellZero;  // cell 0's value afterwards
    } cases[] = {
        {MissingFile(dir), Read::NotOpened, 0}, {Folder(dir), Read::NotOpened, 0},
        {Device(dir), Read::NotOpened, 0},      {Path("pipe.sdk"), Read::NotOpened, 0},
        {OwnMemory(dir), Read::CutShort, 0},    {Path("short.sdk"), Read::NotAPuzzleFile, 0},
        {Path("full.sdk"), Read::Read, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialog->ReadPuzzleFile(c.path), c.outcome) << c.path.toStdString();
        EXPECT_EQ(user.TakeMessages().size(), c.outcome == Read::Read ? 0 : 1) << c.path.toStdString();
        EXPECT_EQ(dialog->engine().board().cells[0].value, c.cellZero) << c.path.toStdString();
    }
}

// A pipe is opened only once a writer comes and read only as fast as its
// writer sends: loading one would freeze the dialog. It is refused like any
// other path that is no puzzle file, from the load button and from a drop
// (as a puzzle file and as text) alike.
TEST_F(LoadFaultTest, APipeIsRefusedWithoutWaitingForAWriter) {
    ASSERT_NO_FATAL_FAILURE(PrepareTypedOverGrid());
    for (const QString name : {"pipe.sdk", "pipe.txt"}) {
        const QString path = Path(name);
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const PipeRescuer rescuer(path, O_WRONLY | O_NONBLOCK);
        chooser.path = path;
        Click(dialog->loadButton());
        dialog->loadDroppedFile(path);
        EXPECT_EQ(user.TakeMessages(), QStringList(2, OpenFailedText(path))) << name.toStdString();
        ExpectTypedOverGridShownAgain();
    }
}

// --- files of every length --------------------------------------------------

// The cell values a test file holds. Cells 0 and 1 hold the bytes of the
// characters '5' and '3', which load as the numbers 53 and 51: a byte is a
// number, not a character. Cell 2 holds 0, an empty cell. Every other cell
// holds a digit 1-9, so that each cell a load covers shows a digit.
char CellByte(int k) {
    switch (k) {
        case 0:
            return '5';
        case 1:
            return '3';
        case 2:
            return 0;
        default:
            return static_cast<char>(1 + (k * 4) % 9);
    }
}

struct LengthCase {
    const char* name;
    qsizetype bytes;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class FileLengthTest : public DialogTest, public ::testing::WithParamInterface<LengthCase> {};

// Only the first 81 bytes count. The board is cleared first, so every
// empty cell's box is empty, typed text included. A shorter file (none of
// these is text: cell 2 is a 0 byte) holds no whole puzzle: it is refused
// with its whole path, and the board and the boxes stay as they were.
TEST_P(FileLengthTest, OnlyTheFirst81BytesCountAndAShorterFileIsRefused) {
    const qsizetype length = GetParam().bytes;
    WriteAll(Path("full.sdk"), QByteArray(81, '\x02'));
    chooser.path = Path("full.sdk");
    Click(dialog->loadButton());  // every cell 2 before the file under test
    Type(2, "x");                 // and box 2 typed over

    QByteArray bytes(length, '\x7f');  // past 81 bytes: 127, which no cell may show
    for (qsizetype k = 0; k < std::min<qsizetype>(length, 81); ++k) bytes[k] = CellByte(int(k));
    WriteAll(Path("tested.sdk"), bytes);
    chooser.path = Path("tested.sdk");
    Click(dialog->loadButton());

    const Board& board = dialog->engine().board();
    if (length < 81) {
        EXPECT_EQ(user.TakeMessages(),
                  QStringList{"「" + Path("tested.sdk") + "」は数独問題ファイルとして読めません。"});
        for (int k = 0; k < 81; ++k) {
            EXPECT_EQ(board.cells[k].value, 2) << k;
            EXPECT_EQ(Cell(k).text(), k == 2 ? QString("x") : QString("2")) << k;
        }
    } else {
        EXPECT_TRUE(user.seen.empty());
        for (int k = 0; k < 81; ++k) {
            EXPECT_EQ(board.cells[k].value, CellByte(k)) << k;
            EXPECT_EQ(Cell(k).text(), CellByte(k) != 0 ? QString::number(CellByte(k)) : QString()) << k;
        }
    }
    EXPECT_EQ(ReadAll(Path("tested.sdk")).size(), length);  // loading never writes
}

INSTANTIATE_TEST_SUITE_P(Lengths, FileLengthTest,
                         ::testing::Values(LengthCase{"Empty", 0}, LengthCase{"OneByte", 1},
                                           LengthCase{"OneRowAndOneByte", 10}, LengthCase{"OneShort", 80},
                                           LengthCase{"Exact", 81}, LengthCase{"OneOver", 82},
                                           LengthCase{"TenMegabytes", 10 * 1024 * 1024}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) {
                             return std::string(info.param.name);
                         });

// --- paths with unusual characters ------------------------------------------

TEST_F(DialogTest, LoadsFromPathsWithJapaneseSpacesAndFormatCharacters) {
    const QStringList folders{"", "数独の問題/", "folder with  spaces /", "%s %n %1 %%/"};
    const QStringList names{"問題.sdk", " leading and trailing spaces .sdk", "%s%n%d%x%%.sdk", kHostileName,
                            "拡張子なし"};
    char digit = 1;
    for (const QString& folder : folders) {
        if (!folder.isEmpty()) {
            ASSERT_TRUE(QDir(workDir.path()).mkdir(folder.chopped(1)));
        }
        for (const QString& name : names) {
            const QString path = Path(folder + name);
            WriteAll(path, QByteArray(1, digit) + QByteArray(80, '\0'));
            chooser.path = path;
            Click(dialog->loadButton());
            EXPECT_EQ(Cell(0).text(), QString::number(digit)) << path.toStdString();
            digit = static_cast<char>(digit % 9 + 1);  // each load shows a new digit
        }
    }
    EXPECT_TRUE(user.seen.empty());
}

}  // namespace
}  // namespace vexa::testing
