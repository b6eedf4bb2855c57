// Load and save through real files; the file dialogs are replaced by a
// chooser that hands over the path.
#include <QDir>
#include <QFile>

#include "dialog_fixture.h"
#include "dialog/file_messages.h"
#include "test_files.h"
#include "engine/messages.h"

namespace vexa::testing {
namespace {

using namespace ui;

TEST_F(DialogTest, SaveAndLoadRoundTripTheBoxesAsBytes) {
    Type(0, "5");
    Type(1, "3");
    Type(4, "7");
    Type(20, "12");
    Type(21, "300");
    Type(22, "-1");
    Type(23, "200");
    chooser.path = Path("puzzle");  // no extension: none is added
    Click(dialog->saveButton());
    EXPECT_TRUE(user.seen.empty());

    const QByteArray bytes = ReadAll(Path("puzzle"));
    ASSERT_EQ(bytes.size(), 81);
    EXPECT_EQ(bytes.left(9), QByteArray::fromHex("050300000700000000"));
    EXPECT_EQ(bytes.mid(20, 4), QByteArray::fromHex("0c2cffc8"));
    EXPECT_EQ(bytes.count('\0'), 81 - 7);
    EXPECT_FALSE(QFile::exists(Path("puzzle.sdk")));

    Click(dialog->clearButton());
    Click(dialog->loadButton());
    const QStringList shown{"5", "3", "", "", "7"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Cell(k).text(), shown[k]) << k;
    EXPECT_EQ(Cell(20).text(), "12");
    EXPECT_EQ(Cell(21).text(), "44");
    EXPECT_EQ(Cell(22).text(), "-1");
    EXPECT_EQ(Cell(23).text(), "-56");
    EXPECT_EQ(Cell(80).text(), QString());
    EXPECT_TRUE(user.seen.empty());
}

TEST_F(DialogTest, LoadTakesBytesAsNumbersAndLeavesZeroCellsAlone) {
    WriteAll(Path("text.sdk"), QByteArray("53") + QByteArray(200, '\0'));
    Type(2, "x");  // a zero cell in the file: its box keeps its text
    chooser.path = Path("text.sdk");
    Click(dialog->loadButton());
    EXPECT_EQ(Cell(0).text(), "53");
    EXPECT_EQ(Cell(1).text(), "51");
    EXPECT_EQ(Cell(2).text(), "x");
}

TEST_F(DialogTest, CancelledOrFailedLoadStillShowsTheGrid) {
    WriteAll(Path("one.sdk"), QByteArray::fromHex("09"));  // short file: only cell 0
    chooser.path = Path("one.sdk");
    Click(dialog->loadButton());
    ASSERT_EQ(Cell(0).text(), "9");

    for (const bool cancel : {true, false}) {
        Type(0, "typed over");
        SolveLevel().setText("x");
        const QString missing = Path("no %s such %1 folder%%/" + QString(300, QChar('n')) + ".sdk");
        chooser.path = cancel ? std::nullopt : std::optional<QString>(missing);
        Click(dialog->loadButton());
        EXPECT_EQ(Cell(0).text(), "9") << cancel;
        EXPECT_EQ(SolveLevel().text(), "0") << cancel;
        if (cancel) {
            EXPECT_TRUE(user.seen.empty());
        } else {
            // The whole path, however long, and taken literally.
            EXPECT_EQ(user.TakeMessages(), QStringList{"データファイル(" + missing + ")が開けません。\n"});
        }
    }
}

TEST_F(DialogTest, SaveThatCannotOpenReportsAndReadsNoBox) {
    Type(7, "4");
    const QString path = Path("missing folder/p.sdk");
    chooser.path = path;
    Click(dialog->saveButton());
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].text, DataFileOpenFailedMessage(path));
    EXPECT_EQ(user.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialog->engine().board().cells[7].value, 0);

    chooser.path.reset();  // cancelled: nothing happens
    Click(dialog->saveButton());
    EXPECT_EQ(dialog->engine().board().cells[7].value, 0);
    EXPECT_EQ(user.seen.size(), 1u);
}

TEST_F(DialogTest, SavingOverAFileReplacesItWhole) {
    WriteAll(Path("old.sdk"), QByteArray(500, '\x05'));
    Type(0, "1");
    chooser.path = Path("old.sdk");
    Click(dialog->saveButton());
    const QByteArray bytes = ReadAll(Path("old.sdk"));
    ASSERT_EQ(bytes.size(), 81);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
}

// The folder refuses the temporary file beside the target: a target name
// that is already as long as a file name may be leaves no room for the
// temporary name's suffix, so the new content cannot be put in place. This
// stops root as well as any other user, on any file system.
TEST_F(DialogTest, SaveMendAFolderRefusingTheTemporaryFileKeepsTheOldFile) {
    const QString path = Path(QString(255 - 4, QChar('p')) + ".sdk");
    const QByteArray old = QByteArray::fromHex("0102030405060708") + QByteArray(73, '\x09');
    WriteAll(path, old);
    Type(0, "7");
    chooser.path = path;
    Click(dialog->saveButton());
    EXPECT_EQ(ReadAll(path), old);
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].text, DataFileSaveFailedMessage(path));
    EXPECT_EQ(user.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::Files).size(), 2);  // the record and the old file
}

// A disk that fills up during the save, made with the file-size limit (which
// binds root too): the write fails, the old file stays, and the stop icon
// tells of it.
TEST_F(DialogTest, SaveMendAWriteCutShortKeepsTheOldFile) {
    const QString path = Path("kept.sdk");
    const QByteArray old(81, '\x03');
    WriteAll(path, old);
    Type(0, "7");
    chooser.path = path;

    {
        FileSizeLimit limit(40);
        ASSERT_TRUE(limit.active());
        Click(dialog->saveButton());
    }

    EXPECT_EQ(ReadAll(path), old);
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].text, DataFileSaveFailedMessage(path));
    EXPECT_EQ(user.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::Files), (QStringList{"kaito.txt", "kept.sdk"}));
}

// A file that opens but cannot be read: this process's own memory file
// fails with an I/O error at offset 0.
TEST_F(DialogTest, LoadReadErrorIsReportedAndLeavesTheBoxes) {
    Type(0, "x");
    SolveLevel().setText("y");
    chooser.path = "/proc/self/mem";
    Click(dialog->loadButton());
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].text, DataFileReadFailedMessage("/proc/self/mem"));
    EXPECT_EQ(user.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Cell(0).text(), "x");
    EXPECT_EQ(SolveLevel().text(), "y");
}

}  // namespace
}  // namespace vexa::testing
