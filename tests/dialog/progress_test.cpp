// A search long enough to open the progress window, stopped from it.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <vector>

#include "dialog_fixture.h"
#include "presentation/message_texts.h"
#include "support/boards.h"
#include "support/model_disk.h"
#include "support/temp_dir.h"

namespace vexa::testing {
namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// 1,249,495 solutions: a search of several seconds unless it is stopped.
constexpr std::string_view kLongSearch =
    "..45..1781......3....................7.....1...12.35..4.......9.5......7.......2.";

TEST_F(DialogTest, ALongSearchOpensTheProgressWindowAndStopsFromIt) {
    TypePuzzle(kLongSearch);
    // Levels 0 and 0, then the search.
    for (int press = 0; press < 8 && dialog->engine().lastPress().end != PressResult::End::Searched;
         ++press) {
        Click(dialog->analyseButton());
    }
    ASSERT_TRUE(dialog->engine().lastPress().stopped);

    // The user closes every window at once: the progress window as with Esc.
    bool sawProgressWindow = false;
    for (const SeenModal& modal : user.seen) sawProgressWindow |= modal.title == QStringLiteral("探索中");
    const QStringList messages = user.TakeMessages();
    ASSERT_TRUE(sawProgressWindow);
    ASSERT_FALSE(messages.isEmpty());
    const QString stopped = messages.last();
    EXPECT_TRUE(stopped.startsWith(QStringLiteral("探索を中止しました。記録した解は ")))
        << stopped.toStdString();
    EXPECT_FALSE(messages.contains(Utf8(msg::kDone)));
    EXPECT_FALSE(messages.contains(Utf8(msg::kImpossible)));
    EXPECT_EQ(dialog->progressWindow(), nullptr);

    // The record holds the solutions the message counts, whole.
    const qint64 recorded = stopped.section(' ', 1, 1).toLongLong();
    EXPECT_GT(recorded, 0);
    EXPECT_LT(recorded, 1249495);
    EXPECT_EQ(QFileInfo(Path("kaito.txt")).size(), recorded * (9 * 27 + 1));
    // The grid shows the last solution found; the levels read as after a search.
    for (int k = 0; k < 81; ++k) EXPECT_EQ(Cell(k).text().size(), 1) << "box " << k;
    EXPECT_EQ(dialog->solveLevelBox()->text(), "3");
    EXPECT_EQ(dialog->problemLevelBox()->text(), "3");
}

// One solution block of the record: nine lines of 27 characters and a blank line.
constexpr qint64 kBlockSize = 9 * 27 + 1;

// The long search, with the progress window left to what each test's user does.
class LongSearchTest : public DialogTest {
   protected:
    // Types the puzzle and presses until its search has run.
    void PressIntoTheSearch() {
        TypePuzzle(kLongSearch);
        for (int press = 0; press < 8 && dialog->engine().lastPress().end != PressResult::End::Searched;
             ++press) {
            Click(dialog->analyseButton());
        }
    }
    // Where a key typed now goes: the focused control, or the window itself.
    QWidget* KeyTarget() const { return Focus() != nullptr ? Focus() : dialog.get(); }
    void ExpectWholeBlocksRecorded() const {
        const qint64 size = QFileInfo(Path("kaito.txt")).size();
        EXPECT_GT(size, 0);
        EXPECT_EQ(size % kBlockSize, 0) << size;
        EXPECT_LT(size, 1249495 * kBlockSize);
    }
    const QStringList announcements{Utf8(msg::kVeryHard), Utf8(msg::kFinalProgram)};
};

// A disk that would be left nearly full stops the search as 「中止」 does,
// with a message of its own: whole blocks, the last of them in the grid.
TEST_F(LongSearchTest, ANearlyFullDiskStopsTheSearchWithItsOwnMessage) {
    constexpr qint64 kRoom = 300;  // blocks that fit before 1 GiB is left
    ModelDisk disk((qint64{1} << 30) + kRoom * kBlockSize, qint64{100} << 30);
    dialog->engine().record().SetDiskSpaceMeasure(disk);
    PressIntoTheSearch();
    ASSERT_TRUE(dialog->engine().lastPress().stopped);
    EXPECT_EQ(user.TakeMessages(),
              announcements +
                  QStringList{QStringLiteral(
                      "ディスクの空きが少なくなったため探索を中止しました。記録した解は 300 個です。")});
    EXPECT_EQ(dialog->progressWindow(), nullptr);

    const std::string record = ReadFile(Path("kaito.txt").toStdString());
    ASSERT_EQ(static_cast<qint64>(record.size()), kRoom * kBlockSize);
    QString lastBlock;
    for (int k = 0; k < 81; ++k) lastBlock += Cell(k).text();
    EXPECT_EQ(record.substr(record.size() - kBlockSize), RecordBlock(lastBlock.toStdString()));
    EXPECT_EQ(dialog->solveLevelBox()->text(), "3");
}

// The close box or Alt+F4 on the main window while the progress window is
// up: the search stops as 「中止」 stops it, and the dialog (and with it the
// program) ends, with no message after the close.
TEST_F(LongSearchTest, ClosingTheMainWindowStopsTheSearchAndEndsTheDialog) {
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    user.onProgressWindow = [this](QDialog&) {
        // As a window manager's close request reaches the window.
        dialog->windowHandle()->close();
    };
    PressIntoTheSearch();

    EXPECT_TRUE(dialog->engine().lastPress().stopped);
    EXPECT_EQ(user.TakeMessages(), announcements);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toInt(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->progressWindow(), nullptr);
    ExpectWholeBlocksRecorded();
}

// Once the user has clicked the main window, Esc goes to it: it stops the
// search and nothing else, as on the progress window.
TEST_F(LongSearchTest, EscOnTheMainWindowOnlyStopsTheSearch) {
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    user.onProgressWindow = [this](QDialog&) {
        dialog->activateWindow();
        QTest::keyClick(KeyTarget(), Qt::Key_Escape);
    };
    PressIntoTheSearch();

    EXPECT_TRUE(dialog->engine().lastPress().stopped);
    const QStringList messages = user.TakeMessages();
    ASSERT_EQ(messages.size(), 3) << messages.join('|').toStdString();
    EXPECT_EQ(messages.mid(0, 2), announcements);
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("探索を中止しました。"))) << messages[2].toStdString();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    ExpectWholeBlocksRecorded();
}

// While the search runs every control of the dialog is disabled, and what a
// user tries meanwhile (typing, pasting a puzzle, Enter, the buttons, the
// menus, a dropped file) reaches nothing. Afterwards all is as before, the
// focus back where it was.
TEST_F(LongSearchTest, ControlsTakeNoInputDuringTheSearchAndComeBackAfter) {
    std::vector<QWidget*> controls{dialog->analyseButton(), dialog->loadButton(),   dialog->saveButton(),
                                   dialog->clearButton(),   dialog->cancelButton(), &SolveLevel(),
                                   &ProblemLevel()};
    for (int k = 0; k < 81; ++k) controls.push_back(&Cell(k));
    const QAction* printing[] = {dialog->printAction(), dialog->printShownAction(),
                                 dialog->savePictureAction(), dialog->saveShownPictureAction()};
    chooser.path = Path("picture.png");
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    bool tried = false;
    user.onProgressWindow = [&](QDialog& progress) {
        tried = true;
        for (const QWidget* control : controls) EXPECT_FALSE(control->isEnabled());
        EXPECT_FALSE(dialog->candidatesAction()->isEnabled());
        for (const QAction* action : printing)
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        const QStringList before = CellTexts();

        dialog->activateWindow();
        QTest::keyClicks(KeyTarget(), "5");
        QGuiApplication::clipboard()->setText(Utf8(kLongSearch));
        QTest::keyClick(KeyTarget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(KeyTarget(), Qt::Key_M, Qt::ControlModifier);  // 候補を表示
        QTest::keyClick(KeyTarget(), Qt::Key_S,
                        Qt::ControlModifier | Qt::ShiftModifier);  // 画像として保存...
        QTest::keyClick(KeyTarget(), Qt::Key_Return);
        QTest::keyClick(KeyTarget(), Qt::Key_F10, Qt::ShiftModifier);
        QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
        for (QWidget* target : {static_cast<QWidget*>(&Cell(40)), static_cast<QWidget*>(dialog.get())}) {
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2),
                                         target->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(target, &rightClick);
            QMimeData file;
            file.setUrls({QUrl::fromLocalFile(Path("kaito.txt"))});
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            EXPECT_FALSE(enter.isAccepted());
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        }
        QCoreApplication::processEvents();  // anything the inputs queued

        EXPECT_EQ(CellTexts(), before);
        EXPECT_FALSE(QFileInfo::exists(Path("picture.png")));
        EXPECT_TRUE(user.menuItems.isEmpty()) << user.menuItems.join('|').toStdString();
        EXPECT_TRUE(dialog->isVisible());
        progress.reject();
    };
    PressIntoTheSearch();

    ASSERT_TRUE(tried);
    EXPECT_TRUE(dialog->engine().lastPress().stopped);
    EXPECT_EQ(user.TakeMessages().mid(0, 2), announcements);
    EXPECT_EQ(finished.count(), 0);
    for (const QWidget* control : controls) EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(dialog->candidatesAction()->isEnabled());
    EXPECT_FALSE(dialog->candidatesAction()->isChecked());
    for (const QAction* action : printing) EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    EXPECT_EQ(Focus(), dialog->analyseButton());
}

TEST(ProgressWindowTest, StopButtonAndEscBothAskToStopOnce) {
    for (const bool byEsc : {false, true}) {
        QWidget parent;
        ui::ProgressWindow window(&parent);
        SearchProgress progress;
        progress.solutions = 1234;
        progress.recordBytes = 3 * 1024 * 1024;
        progress.elapsed = std::chrono::milliseconds(2500);
        progress.fraction = 0.25;
        window.ShowProgress(progress);
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("探索中"));
        EXPECT_EQ(window.stopButton()->text(), QStringLiteral("中止"));
        QStringList labels;
        for (const QLabel* label : window.findChildren<QLabel*>()) labels << label->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("1234 個")));
        EXPECT_TRUE(labels.contains(QStringLiteral("3.0 MB")));
        EXPECT_TRUE(labels.contains(QStringLiteral("2.5 秒")));
        EXPECT_EQ(window.findChild<QProgressBar*>()->value(), 250);

        EXPECT_FALSE(window.stopRequested());
        if (byEsc) {
            QTest::keyClick(&window, Qt::Key_Escape);
        } else {
            QTest::mouseClick(window.stopButton(), Qt::LeftButton);
        }
        EXPECT_TRUE(window.stopRequested());
        EXPECT_FALSE(window.stopButton()->isEnabled());
        EXPECT_TRUE(window.isVisible()) << "the window stays until the search has stopped";
    }
}

}  // namespace
}  // namespace vexa::testing
