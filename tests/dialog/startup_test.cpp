// The dialog right after start: empty grid, levels at 0, focus on cancel,
// the solution record emptied, fonts and application names.
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QIcon>
#include <QTest>

#include "dialog/app_setup.h"
#include "dialog/dialog_template.h"
#include "dialog_fixture.h"
#include "pipe_rescuer.h"
#include "presentation/message_texts.h"

namespace vexa::testing {
namespace {

using namespace ui;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

TEST_F(DialogTest, StartsWithEmptyGridLevelsAtZeroAndFocusOnCancel) {
    for (int k = 0; k < 81; ++k) EXPECT_EQ(Cell(k).text(), QString()) << "cell " << k;
    EXPECT_EQ(SolveLevel().text(), "0");
    EXPECT_EQ(ProblemLevel().text(), "0");
    EXPECT_EQ(Focus(), dialog->cancelButton());
    EXPECT_TRUE(user.seen.empty());
    EXPECT_FALSE(dialog->windowIcon().isNull());
}

// The focus on キャンセル shows from the start: the button looks different
// with the focus than without it.
TEST_F(DialogTest, TheFocusOnCancelIsVisibleAtStart) {
    ASSERT_EQ(Focus(), dialog->cancelButton());
    const QImage focused = dialog->cancelButton()->grab().toImage();
    dialog->clearButton()->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = dialog->cancelButton()->grab().toImage();
    EXPECT_NE(focused, unfocused);
    // The button that took the focus shows it in turn.
    const QImage clearFocused = dialog->clearButton()->grab().toImage();
    dialog->cancelButton()->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(dialog->clearButton()->grab().toImage(), clearFocused);
}

TEST_F(DialogTest, CellsUseTheLargeGothicFontAndTheRestTheDialogFont) {
    EXPECT_EQ(Cell(0).font().pointSize(), 17);
    EXPECT_EQ(Cell(0).font().family(), Utf8(kCellFontFace));
    EXPECT_EQ(SolveLevel().font().pointSize(), 9);
    EXPECT_EQ(dialog->analyseButton()->font().family(), Utf8(kDialogFontFace));
    // The Windows faces are missing here: a Japanese Gothic face stands in.
    const QStringList japaneseGothics{"IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "Noto Sans Mono CJK JP"};
    EXPECT_TRUE(japaneseGothics.contains(QFontInfo(Cell(0).font()).family()))
        << QFontInfo(Cell(0).font()).family().toStdString();
    EXPECT_TRUE(japaneseGothics.contains(QFontInfo(dialog->analyseButton()->font()).family()));
}

TEST_F(DialogTest, EmptiesTheSolutionRecordEveryTimeItStarts) {
    {
        QFile record(Path("kaito.txt"));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write(" 1, 2, 3\n\n");
    }
    MainDialog again;
    EXPECT_EQ(QFileInfo(Path("kaito.txt")).size(), 0);
    EXPECT_TRUE(user.seen.empty());
}

// The message waits for the dialog to be on screen and stands centred over
// it, not in a corner of the screen.
TEST_F(DialogTest, ReportsARecordThatCannotBeEmptiedOverTheDialogAndRunsOn) {
    ASSERT_TRUE(QFile::remove(Path("kaito.txt")));
    ASSERT_TRUE(QDir(workDir.path()).mkdir("kaito.txt"));  // a folder cannot be opened as a file
    dialog.reset();                                        // one dialog on screen, as at start
    MainDialog again;
    QTest::qWait(50);
    EXPECT_TRUE(user.seen.empty());  // nothing shown before the dialog

    again.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.seen.empty(); }, 5000));
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].text, Utf8(msg::kRecordOpenFailed));
    EXPECT_EQ(user.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
    // Centred as Qt centres a dialog over its parent, give or take the
    // frame widths it guesses.
    const QPoint offCentre = user.seen[0].frame.center() - again.frameGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 8) << offCentre.x() << ", " << offCentre.y();
    EXPECT_TRUE(again.frameGeometry().contains(user.seen[0].frame));
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(again.cellBox(0)->text(), QString());
}

// A FIFO "kaito.txt" that nobody reads cannot be the record: the dialog
// says so as for a folder, instead of waiting, before its window appears,
// for a reader that may never come.
TEST_F(DialogTest, ReportsAFifoRecordNobodyReadsWithoutWaitingForAReader) {
    ASSERT_TRUE(QFile::remove(Path("kaito.txt")));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("kaito.txt")).constData(), 0600), 0);
    const PipeRescuer rescuer(Path("kaito.txt"), O_RDONLY | O_NONBLOCK);
    ASSERT_NO_FATAL_FAILURE(StartDialogAgain());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.seen.empty(); }, 5000));
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kRecordOpenFailed)});
    EXPECT_TRUE(dialog->isVisible());
}

TEST(ApplicationTest, NamesTheKeyItNeverUsesAndCarriesTheIcon) {
    EXPECT_EQ(QApplication::organizationName(), QString::fromUtf8(kOrganizationName));
    EXPECT_EQ(QApplication::applicationName(), "Vexa");
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (const int side : {32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
}

}  // namespace
}  // namespace vexa::testing
