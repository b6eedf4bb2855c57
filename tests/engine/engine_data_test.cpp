// The engine without any screen: values in, what happened out as data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/boards.h"
#include "support/recording_observer.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using End = PressResult::End;
using Notes = std::vector<MessageNote>;

CellValues ValuesOf(std::string_view puzzle) {
    CellValues values{};
    for (int k = 0; k < kCellCount; ++k)
        values[k] = puzzle[k] >= '1' && puzzle[k] <= '9' ? puzzle[k] - '0' : 0;
    return values;
}

Notes NotesOf(const PressResult& press) { return {press.messages.begin(), press.messages.end()}; }

struct EngineDataTest : ::testing::Test {
    testing::TempDir dir;
    Engine engine{dir / "kaito.txt"};
    testing::RecordingObserver observer;
};

// Each way a press can end, with the data it gives back.
TEST_F(EngineDataTest, APressEndsInOneOfItsWaysWithItsMessages) {
    std::string oneHole(testing::kSolvedGrid);
    oneHole[40] = '.';
    CellValues outOfRange = ValuesOf(oneHole);
    outOfRange[7] = 10;
    outOfRange[12] = -1;
    struct Case {
        const char* what;
        CellValues values;
        End end;
        int level, refusedCell;
        Notes messages;
    };
    const Case cases[] = {
        {"a full grid", ValuesOf(testing::kSolvedGrid), End::AllEntered, -1, -1, {{MessageId::AllEntered}}},
        {"a number outside 0..9", outOfRange, End::Refused, -1, 7, {{MessageId::OutOfRange}}},
        {"a single", ValuesOf(oneHole), End::Deduced, 0, -1, {}},
        {"nothing for levels 0 to 2",
         ValuesOf(testing::TwoSolutionPuzzle()),
         End::SearchNext,
         3,
         -1,
         {{MessageId::VeryHard}, {MessageId::FinalProgram}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.ResetBoard();
        const PressResult& press = engine.Press(c.values);
        EXPECT_EQ(press.end, c.end);
        EXPECT_EQ(press.level, c.level);
        EXPECT_EQ(press.refusedCell, c.refusedCell);
        EXPECT_EQ(NotesOf(press), c.messages);
        EXPECT_EQ(&press, &engine.lastPress());
    }
    // The single: the digit written, with its cell, in the values the press
    // leaves for the next one.
    engine.ResetBoard();
    engine.Press(ValuesOf(oneHole));
    ASSERT_FALSE(engine.lastPressPlacements().entries().empty());
    for (const Placement& placement : engine.lastPressPlacements().entries()) {
        EXPECT_EQ(placement.cell, 40);
        EXPECT_EQ(placement.digit, 5);
    }
    EXPECT_EQ(engine.ReasonFor(40).level, 0);
    EXPECT_EQ(engine.values(), ValuesOf(testing::kSolvedGrid));
}

// The search runs only when asked, after the announcements; its end gives
// its messages and where its solutions lie in the record.
TEST_F(EngineDataTest, TheSearchIsACallOfItsOwnThatEndsThePress) {
    ASSERT_TRUE(engine.record().Empty());
    EXPECT_EQ(engine.Press(ValuesOf(testing::TwoSolutionPuzzle())).end, End::SearchNext);
    EXPECT_EQ(engine.board().solveLevel, 3);
    EXPECT_EQ(engine.board().problemLevel, 3);
    EXPECT_EQ(testing::ReadFile(dir / "kaito.txt"), "");  // nothing searched yet

    const PressResult& searched = engine.Search(observer);
    EXPECT_EQ(searched.end, End::Searched);
    EXPECT_TRUE(searched.solved);
    EXPECT_FALSE(searched.stopped);
    EXPECT_EQ(NotesOf(searched), Notes{{MessageId::Done}});
    EXPECT_EQ(observer.recorded, 2);
    EXPECT_EQ(engine.search().lastOutcome().recorded, (RecordRun{0, 2}));

    // A second call finds no search to run: nothing changes.
    const std::uint64_t fingerprint = observer.fingerprint;
    EXPECT_EQ(engine.Search(observer).end, End::Searched);
    EXPECT_EQ(observer.fingerprint, fingerprint);
    EXPECT_EQ(testing::ReadFile(dir / "kaito.txt").size(), 2u * (9 * 27 + 1));
}

TEST_F(EngineDataTest, EachEndOfASearchHasItsMessages) {
    struct Case {
        const char* what;
        std::string puzzle;
        std::int64_t stopAt;
        bool recordIsAFolder;
        Notes messages;
    };
    const Case cases[] = {
        {"two solutions", testing::TwoSolutionPuzzle(), 0, false, {{MessageId::Done}}},
        {"stopped at the first", testing::TwoSolutionPuzzle(), 1, false, {{MessageId::SearchStopped, 1}}},
        {"a record that cannot be opened",
         testing::TwoSolutionPuzzle(),
         0,
         true,
         {{MessageId::UnrecordedSolutions, 2}, {MessageId::Done}}},
        {"stopped with losses",
         testing::TwoSolutionPuzzle(),
         1,
         true,
         {{MessageId::UnrecordedSolutions, 1}, {MessageId::SearchStopped, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path record = dir / (std::string(c.what) + ".txt");
        if (c.recordIsAFolder) std::filesystem::create_directory(record);
        Engine fresh(record);
        observer = testing::RecordingObserver{};
        observer.stopAtSolution = c.stopAt;
        ASSERT_EQ(fresh.Press(ValuesOf(c.puzzle)).end, End::SearchNext);
        EXPECT_EQ(NotesOf(fresh.Search(observer)), c.messages);
        EXPECT_EQ(observer.lossReports > 0, c.recordIsAFolder);
    }
    // An empty grid: its top row has 9! fillings, too many to search; the
    // overflow, and then no solution.
    Engine overflowing(dir / "overflow.txt");
    observer = testing::RecordingObserver{};
    ASSERT_EQ(overflowing.Press(CellValues{}).end, End::SearchNext);
    EXPECT_EQ(NotesOf(overflowing.Search(observer)),
              (Notes{{MessageId::PatternOverflow}, {MessageId::Impossible}}));
    EXPECT_EQ(overflowing.search().lastOutcome().overflowRow, 0);
    EXPECT_TRUE(observer.polls.empty());
}

// A reset leaves the state a freshly built engine has, whatever the presses
// and the search before it left: pair eliminations, placements, reasons,
// flags, levels and the search's solution on the board.
TEST_F(EngineDataTest, AResetLeavesTheStateOfAFreshEngine) {
    Engine fresh{dir / "fresh.txt"};
    const PressState untouched = fresh.state();
    ASSERT_EQ(untouched, PressState{});
    std::string holes(testing::kSolvedGrid);  // singles to find, with their reasons
    for (int k = 0; k < 20; ++k) holes[static_cast<std::size_t>(4 * k)] = '.';
    for (const std::string& puzzle :
         {holes, std::string(testing::kManySolutionsPuzzle), testing::TwoSolutionPuzzle()}) {
        CellValues values = ValuesOf(puzzle);
        for (int press = 0; press < 82 && engine.Press(values).end == End::Deduced; ++press) {
            values = engine.values();
        }
        if (engine.lastPress().end == End::SearchNext) engine.Search(observer);
        ASSERT_NE(engine.state(), untouched);
        engine.ResetBoard();
        EXPECT_EQ(engine.state(), untouched);
    }
}

// A press leaves its flags and digits for the board to take when it is next
// read. Runs of presses with a twist in them, made once with nothing read
// between the presses and once with the board read after each, must leave
// the same state after every press.
TEST(EngineBoardBacklogTest, PressesReadOrNotLeaveTheSameState) {
    using Edit = std::function<void(Engine&, CellValues&)>;
    const auto pressOn = [](Engine&, CellValues&) {};
    // The first open cell of a run's values, row-major.
    const auto firstOpen = [](const CellValues& values) {
        int k = 0;
        while (values[k] != 0) ++k;
        return k;
    };
    const CellValues ladder = ValuesOf(testing::kLadderPuzzle);
    struct Run {
        const char* what;
        std::string_view puzzle;
        int presses;
        int twistAt;  // the press before which `twist` edits the values, -1 for none
        Edit twist;
    };
    const Run runs[] = {
        {"the ladder to its end", testing::kLadderPuzzle, 25, -1, pressOn},
        {"a found digit taken back", testing::kLadderPuzzle, 14, 6,
         [&](Engine&, CellValues& values) {
             for (int k = 0; k < kCellCount; ++k) {
                 if (values[k] != 0 && ladder[k] == 0) {
                     values[k] = 0;
                     return;
                 }
             }
         }},
        {"a found digit changed", testing::kLadderPuzzle, 14, 7,
         [&](Engine&, CellValues& values) {
             for (int k = 0; k < kCellCount; ++k) {
                 if (values[k] != 0 && ladder[k] == 0) {
                     values[k] = values[k] % 9 + 1;
                     return;
                 }
             }
         }},
        {"a digit typed into an open cell", testing::kLadderPuzzle, 14, 3,
         [&](Engine&, CellValues& values) { values[firstOpen(values)] = 9; }},
        {"a number outside 0..9, refused, then taken out", testing::kLadderPuzzle, 14, 4,
         [&](Engine& engine, CellValues& values) {
             const int k = firstOpen(values);
             values[k] = 10;
             engine.Press(values);
             values[k] = 0;
         }},
        {"the grid filled in at once", testing::kLadderPuzzle, 6, 5,
         [&](Engine&, CellValues& values) {
             for (int k = 0; k < kCellCount; ++k) {
                 if (values[k] == 0) values[k] = 1;
             }
         }},
        {"a flag set on the board from outside", testing::kLadderPuzzle, 12, 2,
         [&](Engine& engine, CellValues& values) { Exclude(engine.board().cells[firstOpen(values)], 4); }},
        {"a search after four presses", testing::kSearchAfterFourStepsPuzzle, 7, -1, pressOn},
        {"the board cleared after three presses", testing::kLadderPuzzle, 8, 3,
         [&](Engine& engine, CellValues& values) {
             engine.ClearBoard();
             values = ladder;
         }},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        for (int presses = 1; presses <= run.presses; ++presses) {
            SCOPED_TRACE(::testing::Message() << presses << " presses");
            testing::TempDir dir;
            Engine quiet{dir / "quiet.txt"}, watched{dir / "watched.txt"};
            SearchObserver toTheEnd;
            for (Engine* engine : {&quiet, &watched}) {
                CellValues values = ValuesOf(run.puzzle);
                for (int press = 0; press < presses; ++press) {
                    if (press == run.twistAt) run.twist(*engine, values);
                    if (engine->Press(values).end == End::SearchNext) engine->Search(toTheEnd);
                    values = engine->values();
                    if (engine == &watched) engine->board();
                }
            }
            ASSERT_EQ(quiet.lastPress(), watched.lastPress());
            ASSERT_EQ(quiet.state(), watched.state());
        }
    }
}

}  // namespace
}  // namespace vexa
