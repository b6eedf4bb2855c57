// The 「解の数」 box after a search, browsing its solutions with Page Up and
// Page Down, and the search past the row limit.
#include <QAction>
#include <QFile>
#include <QImage>
#include <QTest>

#include "dialog_fixture.h"
#include "presentation/colour_rule.h"
#include "presentation/message_texts.h"
#include "support/boards.h"
#include "support/puzzle_lines.h"
#include "support/reference_solver.h"

namespace vexa::testing {
namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

class SolutionCountTest : public DialogTest {
   protected:
    // Presses until a press has run the search (or ended otherwise).
    void PressToTheEnd() {
        for (int press = 0; press < 82; ++press) {
            Click(dialog->analyseButton());
            if (dialog->engine().lastPress().end != PressResult::End::Deduced) return;
        }
    }
    QString CountText() const { return dialog->solutionCountBox()->text(); }
    bool Browsable() const {
        return dialog->nextSolutionAction()->isEnabled() && dialog->previousSolutionAction()->isEnabled();
    }
    QString Grid() const { return CellTexts().join(QString()); }
};

TEST_F(SolutionCountTest, EmptyUntilASearchThenItsCountAndEachSolutionByPage) {
    EXPECT_EQ(CountText(), "");
    EXPECT_FALSE(Browsable());
    EXPECT_TRUE(dialog->solutionCountBox()->isReadOnly());

    const std::string puzzle(kManySolutionsPuzzle);
    const std::vector<std::string> solutions = ReferenceSolver(puzzle).SortedSolutions();
    TypePuzzle(puzzle);
    PressToTheEnd();
    ASSERT_EQ(user.TakeMessages().back(), Utf8(msg::kDone));
    EXPECT_EQ(CountText(), QString::number(solutions.size()));
    EXPECT_EQ(Grid(), QString::fromStdString(solutions.back()));
    ASSERT_TRUE(Browsable());

    // From any box: the grid shows solution k, the box "k / N".
    Cell(40).setFocus();
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(CountText(), QString("1 / %1").arg(solutions.size()));
    EXPECT_EQ(Grid(), QString::fromStdString(solutions.front()));
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(Grid(), QString::fromStdString(solutions[1]));
    PressKey(Qt::Key_PageUp);
    PressKey(Qt::Key_PageUp);
    EXPECT_EQ(CountText(), QString("%1 / %1").arg(solutions.size()));
    EXPECT_EQ(Grid(), QString::fromStdString(solutions.back()));
    EXPECT_TRUE(user.seen.empty());

    // In the colours of a shown solution: the search's cells as values not
    // yet read, the givens as givens.
    int open = 0;
    while (puzzle[static_cast<std::size_t>(open)] != '.') ++open;
    const QImage image = Cell(open).grab().toImage();
    EXPECT_EQ(image.pixelColor(5, image.height() / 2),
              QColor(kFilledBackground.red, kFilledBackground.green, kFilledBackground.blue));

    // A press ends the browsing; the count stays. Clearing empties it.
    Click(dialog->analyseButton());
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kAllEntered)});
    EXPECT_EQ(CountText(), QString::number(solutions.size()));
    EXPECT_FALSE(Browsable());
    Click(dialog->clearButton());
    EXPECT_EQ(CountText(), "");
    EXPECT_FALSE(Browsable());
}

TEST_F(SolutionCountTest, TypingOverAShownSolutionEndsTheBrowsing) {
    TypePuzzle(TwoSolutionPuzzle());
    PressToTheEnd();
    ASSERT_EQ(CountText(), "2");
    ASSERT_TRUE(Browsable());
    dialog->showNextSolution();
    ASSERT_EQ(CountText(), "1 / 2");
    Type(0, "7");
    EXPECT_EQ(CountText(), "2");
    EXPECT_FALSE(Browsable());
    EXPECT_EQ(Cell(0).text(), "7");
}

// The record file changed since the search: the step is refused with the
// record's message, and browsing ends with the grid unchanged.
TEST_F(SolutionCountTest, ARecordNoLongerTheSameStopsTheBrowsing) {
    TypePuzzle(TwoSolutionPuzzle());
    PressToTheEnd();
    user.seen.clear();
    ASSERT_TRUE(Browsable());
    const QString shown = Grid();
    ASSERT_TRUE(QFile::remove(Path("kaito.txt")));
    dialog->showNextSolution();
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kRecordOpenFailed)});
    EXPECT_EQ(Grid(), shown);
    EXPECT_EQ(CountText(), "2");
    EXPECT_FALSE(Browsable());
}

// Off at start: a row with more than 2500 fillings ends the search with the
// overflow, and the count is unknown. Checked, the same puzzle is solved.
TEST_F(SolutionCountTest, TheRowLimitActionSolvesWhatTheLimitGivesUpOn) {
    const std::string puzzle = ReadPuzzleLines("row_limit_overflows.txt").front();
    QAction& action = *dialog->rowLimitOffAction();
    EXPECT_TRUE(action.isCheckable());
    EXPECT_FALSE(action.isChecked());
    TypePuzzle(puzzle);
    PressToTheEnd();
    EXPECT_EQ(user.TakeMessages().mid(2), (QStringList{Utf8(msg::kPatternOverflow), Utf8(msg::kImpossible)}));
    EXPECT_EQ(CountText(), "不明");

    Click(dialog->clearButton());
    action.trigger();
    ASSERT_TRUE(action.isChecked());
    TypePuzzle(puzzle);
    PressToTheEnd();
    EXPECT_EQ(user.TakeMessages().mid(2), QStringList{Utf8(msg::kDone)});
    EXPECT_EQ(CountText(), "1");
    EXPECT_EQ(Grid(), QString::fromStdString(ReferenceSolver(puzzle).AnySolution()));
    EXPECT_FALSE(Browsable());

    // Each start begins with the limit on.
    StartDialogAgain();
    EXPECT_FALSE(dialog->rowLimitOffAction()->isChecked());
    EXPECT_TRUE(dialog->engine().search().rowLimit());
}

}  // namespace
}  // namespace vexa::testing
