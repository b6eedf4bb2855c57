// The save command against folders that refuse the file, a disk that fills
// up and names of every kind: the user is told which path failed, a file on
// disk is either the whole new puzzle or exactly what it was, and the boxes
// keep what the user typed.
#include <sys/stat.h>

#include <QMap>

#include "dialog_fixture.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

using namespace ui;

QString OpenFailedText(const QString& path) { return "データファイル(" + path + ")が開けません。\n"; }
QString SaveFailedText(const QString& path) {
    return "データファイル(" + path + ")に保存できませんでした。ファイルは変更されていません。";
}

// Every file below `folder` with its content, every folder (an entry with a
// trailing "/") and every other entry (a pipe, marked "|", never read):
// what a failed save must leave as it was.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> entries;
    const QDir root(folder);
    for (const QString& name : FolderEntries(folder)) {
        const QFileInfo entry(root.filePath(name));
        if (entry.isDir()) {
            entries.insert(name + "/", {});
            const QMap<QString, QByteArray> inner = Snapshot(entry.filePath());
            for (auto it = inner.begin(); it != inner.end(); ++it) entries.insert(name + "/" + it.key(), *it);
        } else if (entry.isFile()) {
            entries.insert(name, ReadAll(entry.filePath()));
        } else {
            entries.insert(name + "|", {});
        }
    }
    return entries;
}

// Typed since the last analysis: digits, and numbers that a byte holds
// only by their low 8 bits.
const std::pair<int, QString> kTypedBoxes[] = {{0, "5"},    {1, "3"},   {4, "7"},    {7, "4"}, {20, "12"},
                                               {21, "300"}, {22, "-1"}, {23, "200"}, {80, "9"}};

class SaveFaultTest : public DialogTest {
   protected:
    void TypeGrid() {
        for (const auto& [k, text] : kTypedBoxes) Type(k, text);
    }
    // The file of the typed grid: one byte per cell, row by row; 300 keeps
    // 0x2c, -1 is 0xff and 200 is 0xc8.
    static QByteArray TypedGridBytes() {
        QByteArray bytes(81, '\0');
        bytes.replace(0, 9, QByteArray::fromHex("050300000700000400"));   // row 1
        bytes.replace(18, 9, QByteArray::fromHex("00000c2cffc8000000"));  // row 3
        bytes[80] = 9;
        return bytes;
    }
    // The boxes after that file is loaded into an empty grid: each byte is
    // read back as a signed number.
    static QStringList LoadedGridTexts() {
        QStringList texts(81, QString());
        const std::pair<int, QString> shown[] = {{0, "5"},   {1, "3"},   {4, "7"},    {7, "4"}, {20, "12"},
                                                 {21, "44"}, {22, "-1"}, {23, "-56"}, {80, "9"}};
        for (const auto& [k, text] : shown) texts[k] = text;
        return texts;
    }
    void ExpectTypedBoxesKept() {
        for (const auto& [k, text] : kTypedBoxes) EXPECT_EQ(Cell(k).text(), text) << k;
    }
    void ExpectOneMessage(const QString& text, QMessageBox::Icon icon) {
        ASSERT_EQ(user.seen.size(), 1u);
        EXPECT_EQ(user.seen[0].text, text);
        EXPECT_EQ(user.seen[0].textFormat, Qt::PlainText);
        EXPECT_EQ(user.seen[0].icon, icon);
        EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
    }
};

// --- targets the file cannot be created at ------------------------------------

// Each prepares, in `dir`, a target that no save can create.
QString PathUnderAPlainFile(const QDir& dir) {
    WriteAll(dir.filePath("plain.sdk"), QByteArray(81, '\x01'));
    return dir.filePath("plain.sdk/p.sdk");
}
QString Folder(const QDir& dir) {
    dir.mkdir("folder.sdk");
    return dir.filePath("folder.sdk");
}
// Saved over, a pipe would be swapped for a plain file.
QString Pipe(const QDir& dir) {
    mkfifo(QFile::encodeName(dir.filePath("pipe.sdk")).constData(), 0600);
    return dir.filePath("pipe.sdk");
}
// The process file system takes no new files, not even from root.
QString FolderThatRefusesFiles(const QDir&) { return QStringLiteral("/proc/vexa-puzzle.sdk"); }
QString MissingFolderWithMarkupAndFormats(const QDir& dir) {
    return dir.filePath("<b>太字 &lt; %s %n %1 %%/p.sdk");
}
// Longer than any path the system accepts.
QString ThousandsOfCharacters(const QDir& dir) {
    QString path = dir.path();
    while (path.size() < 6000) path += "/数独 問題 %s %n <i>" + QString(40, QChar('x'));
    return path + ".sdk";
}

struct RefusingCase {
    const char* name;
    QString (*make)(const QDir& dir);  // null: the user cancels the file dialog
};

void PrintTo(const RefusingCase& c, std::ostream* out) { *out << c.name; }

class UnopenedSaveTest : public SaveFaultTest, public ::testing::WithParamInterface<RefusingCase> {};

// The open fails, or the user cancelled: the boxes are not read (typed
// digits stay text, their values 0) and nothing on disk changes. A failed
// open is reported with the whole path; a cancel says nothing.
TEST_P(UnopenedSaveTest, ReadsNoBoxAndChangesNothing) {
    const RefusingCase& c = GetParam();
    const std::optional<QString> path =
        c.make ? std::optional<QString>(c.make(QDir(workDir.path()))) : std::nullopt;
    const QMap<QString, QByteArray> before = Snapshot(workDir.path());
    TypeGrid();
    chooser.path = path;
    Click(dialog->saveButton());

    if (path) {
        ExpectOneMessage(OpenFailedText(*path), QMessageBox::Warning);
    } else {
        EXPECT_EQ(chooser.calls, 1);
        EXPECT_TRUE(user.seen.empty());
    }
    for (const auto& [k, text] : kTypedBoxes) EXPECT_EQ(dialog->engine().board().cells[k].value, 0) << k;
    ExpectTypedBoxesKept();
    EXPECT_EQ(Snapshot(workDir.path()), before);
    EXPECT_FALSE(QFileInfo::exists("/proc/vexa-puzzle.sdk"));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UnopenedSaveTest,
    ::testing::Values(RefusingCase{"Cancelled", nullptr},
                      RefusingCase{"PathUnderAPlainFile", PathUnderAPlainFile},
                      RefusingCase{"Folder", Folder}, RefusingCase{"Pipe", Pipe},
                      RefusingCase{"FolderThatRefusesFiles", FolderThatRefusesFiles},
                      RefusingCase{"MissingFolderWithMarkupAndFormats", MissingFolderWithMarkupAndFormats},
                      RefusingCase{"ThousandsOfCharacters", ThousandsOfCharacters}),
    [](const ::testing::TestParamInfo<RefusingCase>& info) { return std::string(info.param.name); });

// --- saves cut short after the open -------------------------------------------

struct CutShortCase {
    const char* name;
    QString fileName;
    bool oldFile;                     // a file of that name is there before
    rlim_t diskRoom = RLIM_INFINITY;  // bytes any file may grow to
};

void PrintTo(const CutShortCase& c, std::ostream* out) { *out << c.name; }

class CutShortSaveTest : public SaveFaultTest, public ::testing::WithParamInterface<CutShortCase> {};

// The boxes have been read when the write fails: the stop icon says the
// file is unchanged, and it is, byte for byte (or still absent); no
// temporary file is left behind. Once there is room again the same grid
// saves whole.
TEST_P(CutShortSaveTest, LeavesTheFileAsItWasAndSavesOnceThereIsRoom) {
    const CutShortCase& c = GetParam();
    const QString path = Path(c.fileName);
    if (c.oldFile) WriteAll(path, QByteArray::fromHex("0102030405060708") + QByteArray(100, '\x09'));
    const QMap<QString, QByteArray> before = Snapshot(workDir.path());
    TypeGrid();
    chooser.path = path;
    {
        FileSizeLimit limit(c.diskRoom);
        ASSERT_TRUE(limit.active());
        Click(dialog->saveButton());
    }

    ExpectOneMessage(SaveFailedText(path), QMessageBox::Critical);
    EXPECT_EQ(Snapshot(workDir.path()), before);
    ExpectTypedBoxesKept();
    EXPECT_EQ(dialog->engine().board().cells[7].value, 4);  // read, as a save does

    if (c.diskRoom == RLIM_INFINITY) return;  // the name itself is refused
    user.seen.clear();
    Click(dialog->saveButton());
    EXPECT_TRUE(user.seen.empty());
    EXPECT_EQ(ReadAll(path), TypedGridBytes());
}

INSTANTIATE_TEST_SUITE_P(
    Disks, CutShortSaveTest,
    ::testing::Values(CutShortCase{"FullBeforeTheFirstByte", "old.sdk", true, 0},
                      CutShortCase{"FullAtTheLastByte", "old.sdk", true, 80},
                      CutShortCase{"FullWithoutAnOldFile", "new.sdk", false, 40},
                      CutShortCase{"FullUnderAJapaneseName", "数独 問題.sdk", true, 40},
                      // Longer than a file name may be: the open succeeds,
                      // the file cannot be given its name.
                      CutShortCase{"NameTooLong", QString(300, QChar('n')), false},
                      // As long as a file name may be: the file is there, but
                      // the folder refuses the temporary file beside it (its
                      // name is longer), so the new content cannot be put in
                      // place. This stops root as well, on any file system.
                      CutShortCase{"OldFileAtTheLongestName", QString(255 - 4, QChar('p')) + ".sdk", true}),
    [](const ::testing::TestParamInfo<CutShortCase>& info) { return std::string(info.param.name); });

// --- names of every kind -----------------------------------------------------

// A name is used exactly as given: no ".sdk" is added or taken away, and the
// file holds the 81 bytes of the grid, which load back into the boxes. A
// file already there, even a longer one, is replaced whole.
TEST_F(SaveFaultTest, SavesUnderExactlyTheNameGiven) {
    ASSERT_TRUE(QDir(workDir.path()).mkdir("数独の問題"));
    WriteAll(Path("old.sdk"), QByteArray(500, '\x05'));
    const QStringList names{"パズル",          "puzzle",           "数独の問題/問題.sdk", " spaced  name ",
                            "%s %n %1 %%.sdk", "<b>太字 &lt;.sdk", "trailing dot.",       ".sdk",
                            "puzzle.sdk.bak",  "old.sdk"};
    TypeGrid();
    for (const QString& name : names) {
        const QString path = Path(name);
        const QString folder = QFileInfo(path).path();
        const QStringList entriesBefore = FolderEntries(folder);
        const bool replaces = QFileInfo::exists(path);
        chooser.path = path;
        Click(dialog->saveButton());
        EXPECT_EQ(FolderEntries(folder).size(), entriesBefore.size() + (replaces ? 0 : 1))
            << name.toStdString();
        EXPECT_TRUE(FolderEntries(folder).contains(QFileInfo(path).fileName())) << name.toStdString();
        EXPECT_EQ(ReadAll(path), TypedGridBytes()) << name.toStdString();

        Click(dialog->clearButton());
        Click(dialog->loadButton());
        EXPECT_EQ(CellTexts(), LoadedGridTexts()) << name.toStdString();
    }
    EXPECT_TRUE(user.seen.empty());
}

}  // namespace
}  // namespace vexa::testing
