// The program's press sequence held against the naive one, puzzle by
// puzzle, press by press: the same cells and levels, the same calls to
// the dialog, the same messages, the same row filling counts, overflow
// points and solutions, and the same bytes in the solution record. Puzzles
// too slow for the naive form are held against plain backtracking instead.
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
#include "presentation/analysis_presenter.h"
#include "presentation/message_texts.h"
#include "reference/naive_engine.h"
#include "search/row_fillings.h"
#include "support/boards.h"
#include "support/puzzle_lines.h"
#include "support/recording_view.h"
#include "support/reference_solver.h"
#include "support/row_offers.h"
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

// The outcomes agree, and each row the naive form generated before its end
// has as many fillings in the program's count as it had patterns; the row
// it overflowed on reaches the limit there too.
void ExpectSameSearch(const AnalysisPresenter& fast, const reference::NaiveEngine& naive) {
    const SolutionSearch::Outcome& f = fast.engine().search().lastOutcome();
    const reference::NaivePatternSearch::Outcome& n = naive.search().lastOutcome();
    EXPECT_EQ(f.overflowRow, n.overflowRow);
    EXPECT_EQ(f.solutions, n.solutions);
    EXPECT_EQ(f.unrecorded, n.unrecorded);
    EXPECT_EQ(f.stopped, n.stopped);
    const int generated = n.overflowRow >= 0 ? n.overflowRow : 9;
    for (int r = 0; r < generated; ++r) {
        EXPECT_EQ(CountRowFillings(fast.engine().board(), r, kRowFillingLimit), n.rowPatternCount[r])
            << "row " << r;
    }
    if (n.overflowRow >= 0) {
        EXPECT_EQ(CountRowFillings(fast.engine().board(), n.overflowRow, kRowFillingLimit), kRowFillingLimit);
    }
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
    auto fast = std::make_unique<AnalysisPresenter>(fastView, (dir / "fast.txt").string());
    auto naive = std::make_unique<reference::NaiveEngine>(naiveView, (dir / "naive.txt").string());
    ASSERT_TRUE(fast->EmptySolutionRecord());
    ASSERT_TRUE(naive->EmptySolutionRecord());

    int searches = 0;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        SCOPED_TRACE("puzzle " + std::to_string(n + 1) + " of this run: " + puzzles[n]);
        fast->engine().ResetBoard();
        naive->ResetBoard();
        fastView.Type(puzzles[n]);
        naiveView.Type(puzzles[n]);
        for (int press = 1; press <= 82; ++press) {
            SCOPED_TRACE("press " + std::to_string(press));
            fast->Press();
            naive->Press();
            const PressResult& f = fast->engine().lastPress();
            const PressResult& l = naive->lastPress();
            ASSERT_EQ(f.end, l.end);
            EXPECT_EQ(f.refusedCell, l.refusedCell);
            EXPECT_EQ(f.solved, l.solved);
            EXPECT_EQ(f.stopped, l.stopped);
            testing::ExpectSameBoard(fast->engine().board(), naive->board());
            ExpectSameView(fastView, naiveView);
            if (f.end == PressResult::End::Searched) {
                ++searches;
                ExpectSameSearch(*fast, *naive);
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
        AnalysisPresenter fast(fastView, (dir / "fast.txt").string());
        reference::NaiveEngine naive(naiveView, (dir / "naive.txt").string());
        ASSERT_TRUE(fast.EmptySolutionRecord());
        ASSERT_TRUE(naive.EmptySolutionRecord());
        fastView.Type(c.puzzle);
        naiveView.Type(c.puzzle);
        for (int press = 1; press <= 82; ++press) {
            fast.Press();
            naive.Press();
            ASSERT_EQ(fast.engine().lastPress().end, naive.lastPress().end);
            if (fast.engine().lastPress().end != PressResult::End::Deduced) break;
        }
        ASSERT_EQ(fast.engine().lastPress().end, PressResult::End::Searched);
        EXPECT_TRUE(fast.engine().lastPress().stopped);
        EXPECT_EQ(naive.lastPress().stopped, fast.engine().lastPress().stopped);
        EXPECT_EQ(naive.lastPress().solved, fast.engine().lastPress().solved);
        EXPECT_EQ(fast.engine().search().lastOutcome().solutions, c.stopAt);
        testing::ExpectSameBoard(fast.engine().board(), naive.board());
        ExpectSameView(fastView, naiveView);
        ExpectSameSearch(fast, naive);
        EXPECT_EQ(ReadAll(dir / "fast.txt"), ReadAll(dir / "naive.txt"));
        EXPECT_EQ(ReadAll(dir / "fast.txt").size(), static_cast<std::size_t>(c.stopAt) * (9 * 27 + 1));
    }
}

// What a search press must have found, worked out from its board without
// the program's search: the first row, top first, whose fillings counted one
// by one reach the limit overflows; otherwise the solutions are those of
// backtracking over the givens and the open cells' candidates, in ascending
// order. The board after the search still holds the givens and the flags
// the search started from; its open cells hold the last solution, if any.
void ExpectSearchAsBacktrackingFinds(const AnalysisPresenter& engine, const RecordingView& view,
                                     const std::string& record) {
    const Board& board = engine.engine().board();
    const SolutionSearch::Outcome& outcome = engine.engine().search().lastOutcome();
    int overflowRow = -1;
    for (int r = 0; r < 9 && overflowRow < 0 && engine.engine().search().rowLimit(); ++r) {
        const testing::RowOffers offers = testing::OffersOfRow(board, r);
        if (testing::CountFillingsOneByOne(offers, kRowFillingLimit) >= kRowFillingLimit) overflowRow = r;
    }
    EXPECT_EQ(outcome.overflowRow, overflowRow);
    if (overflowRow >= 0) {
        EXPECT_EQ(outcome.solutions, 0);
        EXPECT_EQ(record, "");
        EXPECT_EQ(view.messages.back(), msg::kImpossible);
        return;
    }
    std::string givens(81, '.');
    testing::ReferenceSolver::AllowedDigits allowed{};
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        if (cell.given) givens[k] = static_cast<char>('0' + cell.value);
        for (int d = 1; d <= 9; ++d) allowed[k] |= IsCandidate(cell, d) ? 1u << d : 0u;
    }
    constexpr std::size_t kLimit = 1'000'000;
    const std::vector<std::string> solutions =
        testing::ReferenceSolver(givens, allowed).SortedSolutions(kLimit);
    ASSERT_LT(solutions.size(), kLimit);
    EXPECT_EQ(outcome.solutions, static_cast<std::int64_t>(solutions.size()));
    std::string blocks;
    for (const std::string& solution : solutions) blocks += testing::RecordBlock(solution);
    EXPECT_EQ(record, blocks);
    EXPECT_EQ(view.messages.back(), solutions.empty() ? msg::kImpossible : msg::kDone);
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        if (cell.given) continue;
        EXPECT_EQ(cell.value, solutions.empty() ? 0 : solutions.back()[k] - '0') << "cell " << k;
    }
}

// Every puzzle of a set, with a fresh record each, through the program's
// presses; each search press held against backtracking. While that many
// cells are open, the search first walks ahead to count the solutions below
// a state up to two, and takes a lone one at once; walking ahead always,
// never and by default must all give the same results. With the row limit
// off, no row ends a search: every puzzle is searched to its end.
struct BacktrackingRun {
    const char* file;
    int trialOpenCells = SolutionSearch::kTrialOpenCells;
    bool rowLimit = true;
};

std::string BacktrackingRunName(const BacktrackingRun& run) {
    std::string name = RunName({run.file});
    if (run.trialOpenCells != SolutionSearch::kTrialOpenCells)
        name += "_trial" + std::to_string(run.trialOpenCells);
    if (!run.rowLimit) name += "_no_row_limit";
    return name;
}

void PrintTo(const BacktrackingRun& run, std::ostream* out) { *out << BacktrackingRunName(run); }

class SameAsBacktracking : public ::testing::TestWithParam<BacktrackingRun> {};

TEST_P(SameAsBacktracking, EverySearchOfEveryPuzzle) {
    const auto puzzles = testing::ReadPuzzleLines(GetParam().file);
    ASSERT_FALSE(puzzles.empty()) << GetParam().file;
    const auto dir = testing::ScratchDir() / ("backtracking_" + BacktrackingRunName(GetParam()));
    std::filesystem::create_directories(dir);
    const auto recordPath = dir / "record.txt";
    RecordingView view;
    auto engine = std::make_unique<AnalysisPresenter>(view, recordPath.string());
    engine->engine().search().SetTrialOpenCells(GetParam().trialOpenCells);
    engine->engine().search().SetRowLimit(GetParam().rowLimit);
    int searches = 0;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        SCOPED_TRACE("puzzle " + std::to_string(n + 1) + ": " + puzzles[n]);
        ASSERT_TRUE(engine->EmptySolutionRecord());
        engine->engine().ResetBoard();
        view.Type(puzzles[n]);
        for (int press = 1; press <= 82; ++press) {
            engine->Press();
            if (engine->engine().lastPress().end != PressResult::End::Deduced) break;
        }
        if (engine->engine().lastPress().end != PressResult::End::Searched) continue;
        ++searches;
        ExpectSearchAsBacktrackingFinds(*engine, view, ReadAll(recordPath));
        ASSERT_FALSE(HasFailure()) << "stopping at the first puzzle that differs";
    }
    EXPECT_GT(searches, 0) << "no puzzle of " << GetParam().file << " reached the search";
}

INSTANTIATE_TEST_SUITE_P(
    PuzzleSets, SameAsBacktracking,
    ::testing::Values(
        BacktrackingRun{"tdoku_test_puzzles.txt"}, BacktrackingRun{"magictour_top1465_sample.txt"},
        BacktrackingRun{"forum_hardest_1106_sample.txt"},
        BacktrackingRun{"forum_hardest_1905_11plus_first2000_sample.txt"},
        BacktrackingRun{"serg_benchmark_first1000_sample.txt"}, BacktrackingRun{"17_clue_sample.txt"},
        BacktrackingRun{"17_clue_slow_sample.txt"}, BacktrackingRun{"edge_cases.txt"},
        BacktrackingRun{"tdoku_test_puzzles.txt", 0}, BacktrackingRun{"tdoku_test_puzzles.txt", 82},
        BacktrackingRun{"forum_hardest_1106_sample.txt", 0},
        BacktrackingRun{"forum_hardest_1106_sample.txt", 82},
        BacktrackingRun{"serg_benchmark_first1000_sample.txt", 0}, BacktrackingRun{"edge_cases.txt", 0},
        BacktrackingRun{"row_limit_overflows.txt"}, BacktrackingRun{"row_limit_overflows.txt", 0, false},
        BacktrackingRun{"row_limit_overflows.txt", SolutionSearch::kTrialOpenCells, false},
        BacktrackingRun{"17_clue_sample.txt", SolutionSearch::kTrialOpenCells, false},
        BacktrackingRun{"serg_benchmark_first1000_sample.txt", SolutionSearch::kTrialOpenCells, false}),
    [](const auto& info) { return BacktrackingRunName(info.param); });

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
