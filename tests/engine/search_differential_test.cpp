// The program's press sequence held against the naive one, puzzle by
// puzzle, press by press: the same board in both arrays, the same calls to
// the dialog, the same messages, the same pattern tables, overflow points
// and solutions, and the same bytes in the solution record.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "reference/naive_engine.h"
#include "support/boards.h"
#include "support/puzzle_lines.h"
#include "support/recording_view.h"
#include "support/scratch_dir.h"

namespace vexa {
namespace {

using testing::RecordingView;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectSameView(const RecordingView& fast, const RecordingView& naive) {
    EXPECT_EQ(fast.callCount, naive.callCount);
    EXPECT_EQ(fast.fingerprint, naive.fingerprint);
    EXPECT_EQ(fast.cellTexts, naive.cellTexts);
    EXPECT_EQ(fast.levelTexts, naive.levelTexts);
    EXPECT_EQ(fast.messages, naive.messages);
}

void ExpectSameSearch(const PatternSearch& fast, const reference::NaivePatternSearch& naive) {
    EXPECT_EQ(fast.patterns, naive.patterns);
    EXPECT_EQ(fast.rowWork, naive.rowWork);
    EXPECT_EQ(fast.patternCount, naive.patternCount);
    EXPECT_EQ(fast.lastOutcome().rowPatternCount, naive.lastOutcome().rowPatternCount);
    EXPECT_EQ(fast.lastOutcome().overflowRow, naive.lastOutcome().overflowRow);
    EXPECT_EQ(fast.lastOutcome().solutions, naive.lastOutcome().solutions);
    EXPECT_EQ(fast.lastOutcome().unrecorded, naive.lastOutcome().unrecorded);
    EXPECT_EQ(fast.lastOutcome().stopped, naive.lastOutcome().stopped);
}

// A file of puzzles, or one of `parts` parts of it (every parts-th puzzle
// from the part-th on): the naive form is slow, and parts run side by side.
struct PuzzleRun {
    const char* file;
    int part = 0;
    int parts = 1;
};

std::string RunName(const PuzzleRun& run) {
    std::string name = run.file;
    name = name.substr(0, name.find('.'));
    if (run.parts > 1) name += "_part" + std::to_string(run.part + 1) + "of" + std::to_string(run.parts);
    return name;
}

void PrintTo(const PuzzleRun& run, std::ostream* out) { *out << RunName(run); }

class SameAsNaive : public ::testing::TestWithParam<PuzzleRun> {};

// Runs every puzzle of the file (or part) through both engines as vexa-cli
// does: one engine for the whole run (so tables carry over from puzzle to
// puzzle), a fresh board per puzzle, presses until the grid is full, a press
// is refused or the search has run.
TEST_P(SameAsNaive, EveryPressOfEveryPuzzle) {
    const PuzzleRun& run = GetParam();
    const auto all = testing::ReadPuzzleLines(run.file);
    ASSERT_FALSE(all.empty()) << run.file;
    std::vector<std::string> puzzles;
    for (std::size_t n = static_cast<std::size_t>(run.part); n < all.size();
         n += static_cast<std::size_t>(run.parts)) {
        puzzles.push_back(all[n]);
    }
    const auto dir = testing::ScratchDir() / ("diff_" + RunName(run));
    std::filesystem::create_directories(dir);
    RecordingView fastView;
    RecordingView naiveView;
    auto fast = std::make_unique<Engine>(fastView, (dir / "fast.txt").string());
    auto naive = std::make_unique<reference::NaiveEngine>(naiveView, (dir / "naive.txt").string());
    ASSERT_TRUE(fast->EmptySolutionRecord());
    ASSERT_TRUE(naive->EmptySolutionRecord());

    int searches = 0;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        SCOPED_TRACE("puzzle " + std::to_string(n + 1) + " of this run: " + puzzles[n]);
        fast->ResetBoard();
        naive->ResetBoard();
        fastView.Type(puzzles[n]);
        naiveView.Type(puzzles[n]);
        for (int press = 1; press <= 82; ++press) {
            SCOPED_TRACE("press " + std::to_string(press));
            fast->Press();
            naive->Press();
            const PressResult& f = fast->lastPress();
            const PressResult& l = naive->lastPress();
            ASSERT_EQ(f.end, l.end);
            EXPECT_EQ(f.refusedCell, l.refusedCell);
            EXPECT_EQ(f.solved, l.solved);
            EXPECT_EQ(f.stopped, l.stopped);
            testing::ExpectSameBoard(fast->board(), naive->board());
            ExpectSameView(fastView, naiveView);
            if (f.end == PressResult::End::Searched) {
                ++searches;
                ExpectSameSearch(fast->search(), naive->search());
            }
            if (f.end != PressResult::End::Deduced) break;
        }
        ASSERT_FALSE(HasFailure()) << "stopping at the first puzzle that differs";
    }
    EXPECT_EQ(ReadAll(dir / "fast.txt"), ReadAll(dir / "naive.txt"));
    EXPECT_GT(searches, 0) << "no puzzle of " << RunName(run) << " reached the search";
}

// A search stopped at its k-th solution leaves both engines alike: the
// same boxes, messages, board and record.
TEST(SameAsNaiveWhenStopped, AtTheFirstOrALaterSolution) {
    struct Case {
        std::string puzzle;
        std::int64_t stopAt;
    };
    const Case cases[] = {{testing::TwoSolutionPuzzle(), 1},
                          {std::string(testing::kManySolutionsPuzzle), 1},
                          {std::string(testing::kManySolutionsPuzzle), 37},
                          {std::string(testing::kManySolutionsPuzzle), 996}};
    const auto dir = testing::ScratchDir() / "diff_stopped";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle + " stopped at solution " + std::to_string(c.stopAt));
        RecordingView fastView;
        RecordingView naiveView;
        fastView.stopAtSolution = naiveView.stopAtSolution = c.stopAt;
        Engine fast(fastView, (dir / "fast.txt").string());
        reference::NaiveEngine naive(naiveView, (dir / "naive.txt").string());
        ASSERT_TRUE(fast.EmptySolutionRecord());
        ASSERT_TRUE(naive.EmptySolutionRecord());
        fastView.Type(c.puzzle);
        naiveView.Type(c.puzzle);
        for (int press = 1; press <= 82; ++press) {
            fast.Press();
            naive.Press();
            ASSERT_EQ(fast.lastPress().end, naive.lastPress().end);
            if (fast.lastPress().end != PressResult::End::Deduced) break;
        }
        ASSERT_EQ(fast.lastPress().end, PressResult::End::Searched);
        EXPECT_TRUE(fast.lastPress().stopped);
        EXPECT_EQ(naive.lastPress().stopped, fast.lastPress().stopped);
        EXPECT_EQ(naive.lastPress().solved, fast.lastPress().solved);
        EXPECT_EQ(fast.search().lastOutcome().solutions, c.stopAt);
        testing::ExpectSameBoard(fast.board(), naive.board());
        ExpectSameView(fastView, naiveView);
        ExpectSameSearch(fast.search(), naive.search());
        EXPECT_EQ(ReadAll(dir / "fast.txt"), ReadAll(dir / "naive.txt"));
        EXPECT_EQ(ReadAll(dir / "fast.txt").size(), static_cast<std::size_t>(c.stopAt) * (9 * 27 + 1));
    }
}

// The completion check may only save time. Three engines run every press of
// every puzzle side by side: the program as it is, one that asks at every
// choice whether the grid can still be completed, and one that never asks
// (the search as it was before the check); all three must make the same
// calls to the dialog, leave the same boards and tables and write the same
// record. The slow 17-clue puzzles are those whose search walked millions
// of dead ends before the check: the naive form would take minutes on
// them, so they are held against the search without the check.
class SameWithOrWithoutCompletionCheck : public ::testing::TestWithParam<const char*> {};

TEST_P(SameWithOrWithoutCompletionCheck, EveryPressOfEveryPuzzle) {
    const auto puzzles = testing::ReadPuzzleLines(GetParam());
    ASSERT_FALSE(puzzles.empty()) << GetParam();
    const auto dir = testing::ScratchDir() / ("check_" + RunName({GetParam()}));
    std::filesystem::create_directories(dir);
    struct Run {
        const char* name;
        int checkWords;
        RecordingView view;
        std::unique_ptr<Engine> engine;
    };
    std::array<Run, 3> runs{Run{"as built", PatternSearch::kCompletionCheckWords, {}, nullptr},
                            Run{"always", 0, {}, nullptr}, Run{"never", 1 << 30, {}, nullptr}};
    for (Run& run : runs) {
        run.engine = std::make_unique<Engine>(run.view, (dir / (std::string(run.name) + ".txt")).string());
        run.engine->search().SetCompletionCheckWords(run.checkWords);
        ASSERT_TRUE(run.engine->EmptySolutionRecord());
    }
    const Run& reference = runs[2];

    int searches = 0;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        SCOPED_TRACE("puzzle " + std::to_string(n + 1) + ": " + puzzles[n]);
        for (Run& run : runs) {
            run.engine->ResetBoard();
            run.view.Type(puzzles[n]);
        }
        for (int press = 1; press <= 82; ++press) {
            SCOPED_TRACE("press " + std::to_string(press));
            for (Run& run : runs) run.engine->Press();
            const PressResult& r = reference.engine->lastPress();
            for (const Run& run : runs) {
                SCOPED_TRACE(run.name);
                const PressResult& p = run.engine->lastPress();
                ASSERT_EQ(p.end, r.end);
                EXPECT_EQ(p.solved, r.solved);
                testing::ExpectSameBoard(run.engine->board(), reference.engine->board());
                ExpectSameView(run.view, reference.view);
                const PatternSearch& search = run.engine->search();
                const PatternSearch& expected = reference.engine->search();
                EXPECT_EQ(search.patterns, expected.patterns);
                EXPECT_EQ(search.rowWork, expected.rowWork);
                EXPECT_EQ(search.lastOutcome().rowPatternCount, expected.lastOutcome().rowPatternCount);
                EXPECT_EQ(search.lastOutcome().overflowRow, expected.lastOutcome().overflowRow);
                EXPECT_EQ(search.lastOutcome().solutions, expected.lastOutcome().solutions);
            }
            if (r.end == PressResult::End::Searched) ++searches;
            if (r.end != PressResult::End::Deduced) break;
        }
        ASSERT_FALSE(HasFailure()) << "stopping at the first puzzle that differs";
    }
    for (const Run& run : runs) {
        EXPECT_EQ(ReadAll(dir / (std::string(run.name) + ".txt")), ReadAll(dir / "never.txt")) << run.name;
    }
    EXPECT_GT(searches, 0) << "no puzzle of " << GetParam() << " reached the search";
}

INSTANTIATE_TEST_SUITE_P(PuzzleSets, SameWithOrWithoutCompletionCheck,
                         ::testing::Values("tdoku_test_puzzles.txt", "magictour_top1465_sample.txt",
                                           "forum_hardest_1106_sample.txt",
                                           "forum_hardest_1905_11plus_first2000_sample.txt",
                                           "serg_benchmark_first1000_sample.txt", "17_clue_sample.txt",
                                           "17_clue_slow_sample.txt", "edge_cases.txt"),
                         [](const auto& info) { return RunName({info.param}); });

INSTANTIATE_TEST_SUITE_P(
    PuzzleSets, SameAsNaive,
    ::testing::Values(PuzzleRun{"tdoku_test_puzzles.txt", 0, 6}, PuzzleRun{"tdoku_test_puzzles.txt", 1, 6},
                      PuzzleRun{"tdoku_test_puzzles.txt", 2, 6}, PuzzleRun{"tdoku_test_puzzles.txt", 3, 6},
                      PuzzleRun{"tdoku_test_puzzles.txt", 4, 6}, PuzzleRun{"tdoku_test_puzzles.txt", 5, 6},
                      PuzzleRun{"magictour_top1465_sample.txt"},
                      PuzzleRun{"forum_hardest_1106_sample.txt", 0, 2},
                      PuzzleRun{"forum_hardest_1106_sample.txt", 1, 2},
                      PuzzleRun{"forum_hardest_1905_11plus_first2000_sample.txt"},
                      PuzzleRun{"serg_benchmark_first1000_sample.txt"}, PuzzleRun{"17_clue_sample.txt"},
                      PuzzleRun{"edge_cases.txt"}),
    [](const auto& info) { return RunName(info.param); });

}  // namespace
}  // namespace vexa
