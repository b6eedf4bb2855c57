// A search long enough to open the progress window, stopped from it.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "dialog_fixture.h"
#include "engine/messages.h"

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
