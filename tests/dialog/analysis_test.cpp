// The analysis button on puzzles typed into the real boxes: what the boxes
// and levels show after each press, and the messages in order.
#include <QFile>

#include "dialog_fixture.h"
#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "presentation/message_texts.h"
#include "support/boards.h"
#include "support/fake_view.h"

namespace vexa::testing {
namespace {

using namespace ui;

// The 81 characters are the boxes row by row, a dot for an empty one. The first row is all dots,
// so each digit the search test later reads there was found by the engine.
constexpr std::string_view kSearchPuzzle =
    ".................1....23......1........4.5..6.26....7..3.....8..9....23.4..6.....";

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

TEST_F(DialogTest, EachPressShowsWhatTheEngineWritesAndBothLevels) {
    // The same presses on a window-less view give the expected boxes.
    FakeView expectedView;
    // The reference gets a record path of its own, apart from the dialog's kaito.txt.
    AnalysisPresenter reference(expectedView, Path("reference.txt").toStdString());
    expectedView.Type(kLadderPuzzle);
    TypePuzzle(kLadderPuzzle);
    // Both sides are pressed once per round before comparing, so they stay in step. A differing
    // box ends the test at once, because later presses build on that grid.
    for (int press = 1; press <= 8; ++press) {
        reference.Press();
        Click(dialog->analyseButton());
        for (int k = 0; k < 81; ++k) {
            ASSERT_EQ(Cell(k).text(), QString::fromStdString(expectedView.cellTexts[k]))
                << "press " << press << ", cell " << k;
        }
        EXPECT_EQ(SolveLevel().text(), QString::fromStdString(expectedView.solveLevelText)) << press;
        EXPECT_EQ(ProblemLevel().text(), QString::fromStdString(expectedView.problemLevelText)) << press;
    }
    // The problem level keeps the highest level reached: this puzzle needs 2.
    EXPECT_EQ(ProblemLevel().text(), "2");
    EXPECT_TRUE(user.seen.empty());
}

TEST_F(DialogTest, SearchAnnouncesItselfSolvesRecordsAndReportsInOrder) {
    TypePuzzle(kSearchPuzzle);
    for (int press = 0; press < 4; ++press) Click(dialog->analyseButton());  // levels 0, 0, 0, 2
    // Still no message after four presses, so the three checked below belong to the fifth alone.
    ASSERT_TRUE(user.seen.empty());
    Click(dialog->analyseButton());

    // This has to stop the test on a wrong count, since the lines below index the list up to 2.
    ASSERT_EQ(user.seen.size(), 3u);
    EXPECT_EQ(user.seen[0].text, Utf8(msg::kVeryHard));
    EXPECT_EQ(user.seen[1].text, Utf8(msg::kFinalProgram));
    EXPECT_EQ(user.seen[2].text, Utf8(msg::kDone));
    for (const SeenModal& box : user.seen) {
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
    }
    EXPECT_EQ(SolveLevel().text(), "3");
    EXPECT_EQ(ProblemLevel().text(), "3");
    const std::string_view firstRow = "857916342";
    for (int c = 0; c < 9; ++c) EXPECT_EQ(Cell(c).text(), QString(QChar(firstRow[c])));

    // Opened without text mode, so the line ending is compared byte for byte as a bare \n.
    QFile record(Path("kaito.txt"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(record.readAll().startsWith(" 8, 5, 7, 9, 1, 6, 3, 4, 2\n"));

    user.seen.clear();
    Click(dialog->analyseButton());  // the grid is full now
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kAllEntered)});
}

TEST_F(DialogTest, RefusesANumberOutsideZeroToNineAndPointsAtItsBox) {
    Type(3, "5");
    // Boxes 40 and 50 are both out of range, yet one message is expected and the focus goes to 40,
    // the lower index. The 5 in box 3 is valid and must not be blamed.
    Type(40, "12");
    Type(50, "-4");
    Click(dialog->analyseButton());
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kOutOfRange)});
    EXPECT_EQ(Focus(), &Cell(40));
    EXPECT_EQ(Cell(40).selectedText(), "12");
    EXPECT_EQ(SolveLevel().text(), "0");
}

TEST_F(DialogTest, AnEmptyGridEndsInTheOverflowOfRowZero) {
    Click(dialog->analyseButton());
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces. The first two messages match those of a successful search; the ending differs.
    EXPECT_EQ(user.TakeMessages(), (QStringList{Utf8(msg::kVeryHard), Utf8(msg::kFinalProgram),
                                                Utf8(msg::kPatternOverflow), Utf8(msg::kImpossible)}));
    // The level reads 3 although the search found no solution.
    EXPECT_EQ(SolveLevel().text(), "3");
}

}  // namespace
}  // namespace vexa::testing
