// The next step found on the side: it must name what the press then does,
// and leave the engine and the record exactly as they were.
#include "engine/next_step.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/boards.h"
#include "support/puzzle_lines.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using End = PressResult::End;

CellValues ValuesOf(std::string_view puzzle) {
    CellValues values{};
    for (int k = 0; k < kCellCount; ++k)
        values[k] = puzzle[k] >= '1' && puzzle[k] <= '9' ? puzzle[k] - '0' : 0;
    return values;
}

struct NextStepTest : ::testing::Test {
    testing::TempDir dir;
    std::string recordPath = dir / "kaito.txt";
    Engine engine{recordPath};
};

// Whole puzzles pressed step by step, the step peeked before every press:
// the peek leaves the state as it found it, and the press then ends as the
// peek said, writing the peeked digit first, for the peeked reason.
TEST_F(NextStepTest, EveryPeekNamesWhatThePressThenDoes) {
    int deduced = 0, searches = 0;
    for (const char* set : {"17_clue_sample.txt", "magictour_top1465_sample.txt", "edge_cases.txt"}) {
        for (const std::string& puzzle : testing::ReadPuzzleLines(set)) {
            SCOPED_TRACE(puzzle);
            engine.ResetBoard();
            CellValues values = ValuesOf(puzzle);
            for (int press = 0; press < 82; ++press) {
                const PressState before = engine.state();
                const NextStep next = PeekNextStep(engine, values);
                ASSERT_TRUE(engine.state() == before) << "press " << press;
                const PressResult& result = engine.Press(values);
                ASSERT_EQ(next.end, result.end) << "press " << press;
                if (result.end != End::Deduced) {
                    searches += result.end == End::SearchNext;
                    break;
                }
                ++deduced;
                const Placement& first = engine.lastPressPlacements().entries().front();
                EXPECT_EQ(next.cell, first.cell);
                EXPECT_EQ(next.reason.digit, first.digit);
                EXPECT_EQ(next.reason.rule, first.rule);
                EXPECT_EQ(next.reason.unit, first.unit);
                EXPECT_EQ(next.reason.level, result.level);
                values = engine.values();
            }
        }
    }
    // The sets reach both kinds of end; otherwise the loop above proves little.
    EXPECT_GT(deduced, 100);
    EXPECT_GT(searches, 0);
    // No peek ran the search, so nothing was recorded.
    EXPECT_FALSE(std::filesystem::exists(recordPath) && std::filesystem::file_size(recordPath) > 0);
}

TEST_F(NextStepTest, RefusalsAndFullGridsArePeekedWithoutAPress) {
    std::string oneHole(testing::kSolvedGrid);
    oneHole[40] = '.';
    CellValues outOfRange = ValuesOf(oneHole);
    outOfRange[30] = 12;
    const struct {
        const char* what;
        CellValues values;
        NextStep expected;
    } cases[] = {
        {"a full grid", ValuesOf(testing::kSolvedGrid), {End::AllEntered, -1, {}}},
        {"a number outside 0..9", outOfRange, {End::Refused, 30, {}}},
        {"the search next", ValuesOf(testing::TwoSolutionPuzzle()), {End::SearchNext, -1, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A board that has been pressed once, so there is a state to keep.
        engine.ResetBoard();
        engine.Press(ValuesOf(oneHole));
        const PressState before = engine.state();
        EXPECT_EQ(PeekNextStep(engine, c.values), c.expected);
        EXPECT_TRUE(engine.state() == before);
    }
}

}  // namespace
}  // namespace vexa
