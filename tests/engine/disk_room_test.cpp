// The search stops by itself before the solution record would leave too
// little room on its disk: how much must stay free, when the free space is
// measured, and what a search stopped for it leaves in the grid, the record
// and the messages. The disks are models: none is filled.
#include "record/disk_room.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "presentation/analysis_presenter.h"
#include "presentation/message_texts.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "support/model_disk.h"
#include "support/puzzle_lines.h"
#include "support/reference_solver.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using Messages = std::vector<std::string>;

constexpr std::int64_t kGiB = std::int64_t{1} << 30;
constexpr std::int64_t kBlock = kSolutionBlockBytes;

// What must stay free, and the question about one block just either side of
// it: 1 GiB from a file system of 10 GiB up, a tenth (rounded up) below.
TEST(DiskReserveTest, OneGibibyteOrATenthOfASmallerFileSystem) {
    struct Case {
        std::int64_t size;
        std::int64_t reserve;
    };
    const Case cases[] = {
        {1000, 100},
        {1001, 101},                 // a tenth, rounded up
        {5 * kGiB, kGiB / 2},        // 512 MiB
        {10 * kGiB - 10, kGiB - 1},  // just below 10 GiB: a tenth
        {10 * kGiB - 1, kGiB},       // a tenth rounded up reaches 1 GiB
        {10 * kGiB, kGiB},           // from 10 GiB on: 1 GiB
        {10 * kGiB + 1, kGiB},
        {1024 * kGiB, kGiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("file system of " + std::to_string(c.size) + " bytes");
        EXPECT_EQ(DiskReserve(c.size), c.reserve);
        testing::FixedDisk disk;
        disk.space = {c.reserve + kBlock, c.size};
        DiskRoom exactly(disk);
        EXPECT_TRUE(exactly.RoomFor("kaito.txt", kBlock)) << "the block leaves the reserve free";
        disk.space = {c.reserve + kBlock - 1, c.size};
        DiskRoom oneShort(disk);
        EXPECT_FALSE(oneShort.RoomFor("kaito.txt", kBlock)) << "the block would eat into the reserve";
    }
}

TEST(DiskRoomTest, MeasuresAtTheFirstQuestionThenAfterEveryFourMebibytesWritten) {
    testing::FixedDisk disk;
    disk.space = {100 * kGiB, 200 * kGiB};
    DiskRoom room(disk);
    EXPECT_EQ(disk.measures, 0) << "nothing measured before the first question";
    const std::int64_t blocksPerMeasure = (DiskRoom::kMeasureEveryBytes + kBlock - 1) / kBlock;
    for (std::int64_t block = 0; block < 3 * blocksPerMeasure; ++block) {
        ASSERT_TRUE(room.RoomFor("kaito.txt", kBlock));
        ASSERT_EQ(disk.measures, 1 + block / blocksPerMeasure) << "block " << block;
        room.Wrote(kBlock);
    }
}

// The count of bytes written says when room may run out; the file system
// has the last word, and a file system that cannot be asked stops nothing.
TEST(DiskRoomTest, ANoIsMeasuredAfreshAndRoomMadeMeanwhileCounts) {
    testing::FixedDisk disk;
    disk.space = {kGiB + 4 * kBlock, 100 * kGiB};
    DiskRoom room(disk);
    for (int block = 0; block < 4; ++block) {
        ASSERT_TRUE(room.RoomFor("kaito.txt", kBlock));
        room.Wrote(kBlock);
    }
    EXPECT_EQ(disk.measures, 1);
    // Someone freed room meanwhile: the fifth block fits after all.
    disk.space.available = kGiB + 2 * kBlock;
    EXPECT_TRUE(room.RoomFor("kaito.txt", kBlock));
    EXPECT_EQ(disk.measures, 2);
    room.Wrote(kBlock);
    room.Wrote(kBlock);  // the file system now has no room for another
    disk.space.available = kGiB;
    EXPECT_FALSE(room.RoomFor("kaito.txt", kBlock));
    EXPECT_EQ(disk.measures, 3);
    // Each later question asks again, for room the user may have made.
    EXPECT_FALSE(room.RoomFor("kaito.txt", kBlock));
    EXPECT_EQ(disk.measures, 4);
    disk.space.available = kGiB + kBlock;
    EXPECT_TRUE(room.RoomFor("kaito.txt", kBlock));
    EXPECT_EQ(disk.measures, 5);

    testing::FixedDisk unknown;
    unknown.unknown = true;
    DiskRoom blind(unknown);
    EXPECT_TRUE(blind.RoomFor("kaito.txt", kBlock));
    EXPECT_EQ(unknown.measures, 1);
}

// The file system's own answer: a size and no more room than that for a
// path on a disk; nothing for a missing path, or for a file system that
// gives no size (/proc), which then stops nothing.
TEST(StatvfsDiskSpaceTest, MeasuresARealDiskAndNothingElse) {
    testing::TempDir dir;
    testing::WriteFile(dir / "kaito.txt", "");
    const std::optional<DiskSpace> space = StatvfsDiskSpace().Measure(dir / "kaito.txt");
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(space->size, 0);
    EXPECT_GE(space->available, 0);
    EXPECT_LE(space->available, space->size);
    EXPECT_FALSE(StatvfsDiskSpace().Measure(dir / "missing/kaito.txt").has_value());
    EXPECT_FALSE(StatvfsDiskSpace().Measure("/proc/self/status").has_value());
    DiskRoom room;
    EXPECT_TRUE(room.RoomFor("/proc/self/status", kBlock));
}

std::string Blocks(const std::vector<std::string>& grids, std::size_t count) {
    std::string blocks;
    for (std::size_t n = 0; n < count; ++n) blocks += testing::RecordBlock(grids[n]);
    return blocks;
}

struct DiskStopTest : ::testing::Test {
    testing::TempDir dir;
    testing::FakeView view;
    std::string recordPath = dir / "kaito.txt";
    std::unique_ptr<AnalysisPresenter> presenter = std::make_unique<AnalysisPresenter>(view, recordPath);

    // Presses until the search has run; returns the messages of that press
    // and leaves in `textsBefore` the boxes as the press before it left them.
    Messages PressUntilSearched(std::string_view puzzle, std::array<std::string, 81>& textsBefore) {
        view.Type(puzzle);
        for (int press = 0; press < 82; ++press) {
            textsBefore = view.cellTexts;
            view.messages.clear();
            presenter->Press();
            if (presenter->engine().lastPress().end != PressResult::End::Deduced) break;
        }
        EXPECT_EQ(presenter->engine().lastPress().end, PressResult::End::Searched);
        return view.messages;
    }
};

// Room for exactly N more blocks: the search records N solutions and stops
// at the next, as a stop from the progress window does: whole blocks, the
// grid showing the last solution recorded, level 3, and its own message.
TEST_F(DiskStopTest, TheSearchStopsAtTheLastBlockThatLeavesTheReserveFree) {
    const std::vector<std::string> solutions =
        testing::ReferenceSolver(testing::kManySolutionsPuzzle).Solutions();
    ASSERT_EQ(static_cast<long>(solutions.size()), testing::kManySolutionsCount);
    struct Case {
        std::int64_t room;   // whole blocks that fit
        std::int64_t spare;  // bytes free besides, too few for one more
    };
    const Case cases[] = {{0, 0}, {0, kBlock - 1}, {1, 0}, {2, 17}, {500, 0}, {996, kBlock - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("room for " + std::to_string(c.room) + " blocks");
        testing::ModelDisk disk(kGiB + c.room * kBlock + c.spare, 100 * kGiB);
        presenter->engine().record().SetDiskSpaceMeasure(disk);
        ASSERT_TRUE(presenter->EmptySolutionRecord());
        presenter->engine().ResetBoard();
        std::array<std::string, 81> textsBefore;
        const Messages messages = PressUntilSearched(testing::kManySolutionsPuzzle, textsBefore);

        EXPECT_EQ(messages, (Messages{std::string(msg::kVeryHard), std::string(msg::kFinalProgram),
                                      "ディスクの空きが少なくなったため探索を中止しました。記録した解は " +
                                          std::to_string(c.room) + " 個です。"}));
        const PressResult& press = presenter->engine().lastPress();
        EXPECT_TRUE(press.stopped);
        EXPECT_EQ(press.solved, c.room > 0);
        const SolutionSearch::Outcome& outcome = presenter->engine().search().lastOutcome();
        EXPECT_TRUE(outcome.stopped);
        EXPECT_TRUE(outcome.diskNearlyFull);
        EXPECT_EQ(outcome.solutions, c.room);
        EXPECT_EQ(outcome.unrecorded, 0);
        EXPECT_EQ(testing::ReadFile(recordPath), Blocks(solutions, static_cast<std::size_t>(c.room)));
        if (c.room == 0) {
            EXPECT_EQ(view.cellTexts, textsBefore) << "the grid is left as it was";
        } else {
            const std::string& shown = solutions[static_cast<std::size_t>(c.room - 1)];
            for (int k = 0; k < 81; ++k) {
                EXPECT_EQ(presenter->engine().board().cells[k].value, shown[k] - '0') << k;
                EXPECT_EQ(view.cellTexts[k], std::string(1, shown[k])) << k;
            }
        }
        EXPECT_EQ(view.solveLevelText, "3");
        EXPECT_EQ(view.problemLevelText, "3");
        // Measured at the first solution, and once more for the one that
        // did not fit; the record's own path.
        EXPECT_EQ(disk.measured, std::vector<std::string>(c.room == 0 ? 1 : 2, recordPath));
    }
}

// The walk ahead finds solutions too (here the only one, from the first
// state): it stops the same way.
TEST_F(DiskStopTest, ASolutionFoundByTheWalkAheadIsCheckedToo) {
    const std::string hard = testing::ReadPuzzleLines("forum_hardest_1106_sample.txt").front();
    const std::string solution = testing::ReferenceSolver(hard).Solutions().at(0);
    for (const std::int64_t room : {std::int64_t{0}, std::int64_t{1}}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " blocks");
        testing::ModelDisk disk(kGiB + room * kBlock, 100 * kGiB);
        presenter->engine().record().SetDiskSpaceMeasure(disk);
        ASSERT_TRUE(presenter->EmptySolutionRecord());
        presenter->engine().ResetBoard();
        std::array<std::string, 81> textsBefore;
        const Messages messages = PressUntilSearched(hard, textsBefore);
        EXPECT_EQ(presenter->engine().lastPress().stopped, room == 0);
        if (room == 0) {
            EXPECT_EQ(messages.back(), FormatMessage(msg::kDiskNearlyFull, 0).view());
            EXPECT_EQ(view.cellTexts, textsBefore);
            EXPECT_EQ(testing::ReadFile(recordPath), "");
        } else {
            EXPECT_EQ(messages.back(), msg::kDone);
            EXPECT_EQ(testing::ReadFile(recordPath), testing::RecordBlock(solution));
        }
    }
}

// With room for every block, or for every block and not one more, the
// search runs to its end as it always has.
TEST_F(DiskStopTest, WithRoomForEveryBlockTheSearchEndsAsBefore) {
    const std::vector<std::string> solutions =
        testing::ReferenceSolver(testing::kManySolutionsPuzzle).Solutions();
    for (const std::int64_t room : {std::int64_t{997}, std::int64_t{100000}}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " blocks");
        testing::ModelDisk disk(kGiB + room * kBlock, 100 * kGiB);
        presenter->engine().record().SetDiskSpaceMeasure(disk);
        ASSERT_TRUE(presenter->EmptySolutionRecord());
        presenter->engine().ResetBoard();
        std::array<std::string, 81> textsBefore;
        EXPECT_EQ(PressUntilSearched(testing::kManySolutionsPuzzle, textsBefore).back(), msg::kDone);
        EXPECT_FALSE(presenter->engine().lastPress().stopped);
        EXPECT_FALSE(presenter->engine().search().lastOutcome().diskNearlyFull);
        EXPECT_EQ(testing::ReadFile(recordPath), Blocks(solutions, solutions.size()));
        EXPECT_EQ(disk.measured.size(), 1u) << "997 blocks are far less than 4 MiB";
    }
}

// Only a regular file is checked: what goes to a device or a pipe takes no
// room, so a disk with none stops nothing there. A search without a
// solution has nothing to record and measures nothing.
TEST_F(DiskStopTest, OnlyARegularRecordIsCheckedAndOnlyWhenASolutionComes) {
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // two blocks fit in its buffer
    ASSERT_GE(reader, 0);
    std::string noSolution = testing::TwoSolutionPuzzle();
    std::swap(noSolution[0], noSolution[9]);
    struct Case {
        const char* what;
        std::string record;
        std::string puzzle;
        bool stops;
        int measures;
    };
    const Case cases[] = {
        {"a regular file", dir / "record.txt", testing::TwoSolutionPuzzle(), true, 1},
        {"a device", "/dev/null", testing::TwoSolutionPuzzle(), false, 0},
        {"a pipe", fifo, testing::TwoSolutionPuzzle(), false, 0},
        {"no solution", dir / "record.txt", noSolution, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::FixedDisk full;
        full.space = {0, 100 * kGiB};
        AnalysisPresenter fresh(view, c.record);
        fresh.engine().record().SetDiskSpaceMeasure(full);
        ASSERT_TRUE(fresh.EmptySolutionRecord());
        view.Type(c.puzzle);
        for (int press = 0; press < 82; ++press) {
            view.messages.clear();
            fresh.Press();
            if (fresh.engine().lastPress().end != PressResult::End::Deduced) break;
        }
        ASSERT_EQ(fresh.engine().lastPress().end, PressResult::End::Searched);
        EXPECT_EQ(fresh.engine().lastPress().stopped, c.stops);
        EXPECT_EQ(view.messages.back(), c.stops ? FormatMessage(msg::kDiskNearlyFull, 0).view()
                                        : c.puzzle == noSolution ? msg::kImpossible
                                                                 : msg::kDone);
        EXPECT_EQ(full.measures, c.measures);
    }
    ::close(reader);
}

}  // namespace
}  // namespace vexa
