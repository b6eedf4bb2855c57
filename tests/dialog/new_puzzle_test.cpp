// 「新しい問題」: a new puzzle of each level, typed in and graded as promised.
#include <QApplication>
#include <QContextMenuEvent>

#include "dialog_fixture.h"
#include "presentation/grid_transfer.h"
#include "support/reference_solver.h"

namespace vexa::testing {
namespace {

TEST_F(DialogTest, NewPuzzleOfEachLevelIsTypedInAndEndsAtThatLevel) {
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        Cell(0).setText("9");  // anything typed before goes, as with 「初期化」
        // A generation that runs past half a second (a busy machine) opens
        // the progress window, which the test's user closes at once: that
        // stops it with nothing changed, and the user asks again.
        bool made = false;
        for (int attempt = 0; attempt < 20 && !made; ++attempt) {
            made = dialog->newPuzzle(level);
            if (!made) {
                EXPECT_EQ(Cell(0).text(), "9");
            }
        }
        ASSERT_TRUE(made);
        EXPECT_TRUE(user.TakeMessages().isEmpty());
        // Typed text only: nothing analysed, no cell given or found yet.
        std::string puzzle;
        int givens = 0;
        for (int k = 0; k < 81; ++k) {
            const QString text = Cell(k).text();
            ASSERT_LE(text.size(), 1);
            puzzle += text.isEmpty() ? '.' : text[0].toLatin1();
            givens += !text.isEmpty();
            EXPECT_EQ(dialog->engine().board().cells[static_cast<std::size_t>(k)].found, 0);
        }
        EXPECT_GE(givens, 17);
        EXPECT_EQ(ReferenceSolver(puzzle).Solutions().size(), 1u) << puzzle;

        for (int press = 0; press < 82; ++press) {
            Click(dialog->analyseButton());
            const PressResult::End end = dialog->engine().lastPress().end;
            if (end == PressResult::End::AllEntered || end == PressResult::End::Searched) break;
        }
        // The problem level never falls within a run, so levels go upwards here.
        EXPECT_EQ(dialog->engine().board().problemLevel, level);
        if (level == 3) {
            EXPECT_EQ(dialog->engine().lastPress().end, PressResult::End::Searched);
            EXPECT_EQ(dialog->engine().search().lastOutcome().solutions, 1);
        } else {
            EXPECT_EQ(dialog->engine().lastPress().end, PressResult::End::AllEntered);
        }
        user.TakeMessages();
    }
}

TEST_F(DialogTest, NewPuzzleIsOnTheContextMenuWithTheAboutItem) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), dialog->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(dialog.get(), &event);
    EXPECT_TRUE(user.menuItems.contains(QStringLiteral("新しい問題")));
}

}  // namespace
}  // namespace vexa::testing
