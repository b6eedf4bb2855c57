// Why each digit: the engine notes every digit the singles rule writes, in
// order, and keeps for each cell the sweep and level that wrote it last.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

struct PlacementsTest : ::testing::Test {
    testing::TempDir dir;
    testing::FakeView view;
    std::unique_ptr<AnalysisPresenter> engine = std::make_unique<AnalysisPresenter>(view, dir / "kaito.txt");
};

TEST_F(PlacementsTest, EveryWriteOfAPressIsLoggedInOrderAndTheLastOneIsTheReason) {
    std::string puzzle(testing::kSolvedGrid);
    puzzle[40] = '.';
    view.Type(puzzle);
    engine->Press();
    // Cell 40 is a naked single and the one place of 5 in row 4, column 4
    // and box 4: each sweep writes it again.
    const std::vector<Placement> expected = {
        {40, 5, SingleRule::Naked, 0},
        {40, 5, SingleRule::Row, 4},
        {40, 5, SingleRule::Column, 4},
        {40, 5, SingleRule::Box, 4},
    };
    const auto logged = engine->engine().lastPressPlacements().entries();
    EXPECT_EQ(std::vector<Placement>(logged.begin(), logged.end()), expected);
    const CellReason& reason = engine->engine().ReasonFor(40);
    EXPECT_EQ(reason.level, 0);
    EXPECT_EQ(reason.digit, 5);
    EXPECT_EQ(reason.rule, SingleRule::Box);
    EXPECT_EQ(reason.unit, 4);
    EXPECT_FALSE(engine->engine().ReasonFor(39).known());  // a given: never written

    engine->Press();  // the grid is full: nothing written
    EXPECT_TRUE(engine->engine().lastPressPlacements().entries().empty());
    EXPECT_EQ(engine->engine().ReasonFor(40).rule, SingleRule::Box);  // reasons outlive the press

    engine->ClearBoard();
    EXPECT_FALSE(engine->engine().ReasonFor(40).known());
}

TEST_F(PlacementsTest, ReasonsCarryTheLevelOfTheirPress) {
    view.Type(testing::kLadderPuzzle);
    std::array<int, 81> levelOfCell{};
    levelOfCell.fill(-1);
    for (int press = 1; press <= 6; ++press) {
        engine->Press();
        ASSERT_EQ(engine->engine().board().solveLevel, press == 6 ? 1 : 0);
        for (const Placement& placement : engine->engine().lastPressPlacements().entries()) {
            levelOfCell[placement.cell] = engine->engine().board().solveLevel;
        }
    }
    int written = 0;
    for (int k = 0; k < 81; ++k) {
        const CellReason& reason = engine->engine().ReasonFor(k);
        EXPECT_EQ(reason.level, levelOfCell[k]) << k;
        EXPECT_EQ(reason.known(), engine->engine().board().cells[k].found != 0) << k;
        if (reason.known()) {
            ++written;
            EXPECT_EQ(reason.digit, engine->engine().board().cells[k].value) << k;
        }
    }
    EXPECT_GT(written, 0);
}

}  // namespace
}  // namespace vexa
