#include "generator/generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "support/grid_text.h"
#include "support/puzzle_lines.h"
#include "support/reference_solver.h"
#include "support/scratch_dir.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using testing::ToGrid;
using testing::ToText;
using Clock = PuzzleGenerator::Clock;

Clock::time_point NoHurry() { return Clock::now() + std::chrono::hours(1); }

// What an engine of its own, on a board and view of its own, makes of a
// puzzle: presses from a fresh board until a press does not deduce.
struct Replay {
    std::string levels;  // as in Grading::levels
    PressResult::End end = PressResult::End::None;
    std::int32_t problemLevel = 0;
    std::int64_t solutions = 0;
    int overflowRow = -1;
    std::string finalGrid;
    std::string record;  // the solution record afterwards
};

Replay ReplayOnOwnEngine(const std::string& puzzle) {
    const std::string recordPath = (testing::ScratchDir() / "generator_replay.txt").string();
    testing::FakeView view;
    auto engine = std::make_unique<AnalysisPresenter>(view, recordPath);
    EXPECT_TRUE(engine->EmptySolutionRecord());
    view.Type(puzzle);
    Replay replay;
    for (int press = 0; press < 100; ++press) {
        engine->Press();
        replay.end = engine->engine().lastPress().end;
        if (replay.end == PressResult::End::AllEntered) {
            replay.levels += '-';
            break;
        }
        replay.levels += static_cast<char>('0' + engine->engine().board().solveLevel);
        if (replay.end != PressResult::End::Deduced) break;
    }
    replay.problemLevel = engine->engine().board().problemLevel;
    replay.solutions = engine->engine().search().lastOutcome().solutions;
    replay.overflowRow = engine->engine().search().lastOutcome().overflowRow;
    for (const Cell& cell : engine->engine().board().cells)
        replay.finalGrid += static_cast<char>('0' + cell.value);
    replay.record = testing::ReadFile(recordPath);
    return replay;
}

// The record's block of a grid: nine rows of "%2d" fields and an empty line.
std::string RecordBlock(const std::string& grid) {
    std::string block;
    for (int k = 0; k < kCellCount; ++k) {
        block += ' ';
        block += grid[k];
        block += k % 9 == 8 ? '\n' : ',';
    }
    return block + '\n';
}

// Plain backtracking finds another solution of the puzzle without the
// group's givens: one that differs from `solution` in one of its cells.
bool GroupCanGo(const Puzzle& puzzle, const Puzzle& solution, int cell, int partner) {
    Puzzle without = puzzle;
    without[cell] = 0;
    without[partner] = 0;
    for (const int k : {cell, partner}) {
        auto allowed = testing::ReferenceSolver::AnyDigitAnywhere();
        allowed[k] &= ~(1u << solution[k]);
        if (testing::ReferenceSolver(ToText(without), allowed).AnySolution().empty()) continue;
        return false;
    }
    return true;
}

struct Request {
    int level;
    Symmetry symmetry;
    int givensMax;
};

std::string RequestName(const ::testing::TestParamInfo<Request>& info) {
    const char* symmetry[] = {"None", "Rotational", "Mirror"};
    return "Level" + std::to_string(info.param.level) + symmetry[static_cast<int>(info.param.symmetry)] +
           (info.param.givensMax < 81 ? "AtMost" + std::to_string(info.param.givensMax) : "");
}

class GeneratedPuzzles : public ::testing::TestWithParam<Request> {};

TEST_P(GeneratedPuzzles, EndAsPromisedWithOneSolutionAndNoGivenToSpare) {
    const Request request = GetParam();
    GeneratorOptions options;
    options.level = request.level;
    options.symmetry = request.symmetry;
    options.givensMax = request.givensMax;
    options.seed = 2024;
    PuzzleGenerator generator(options);
    for (std::uint64_t index = 0; index < 3; ++index) {
        const auto generated = generator.Generate(index, NoHurry());
        ASSERT_TRUE(generated.has_value());
        const std::string puzzle = ToText(generated->puzzle);
        SCOPED_TRACE(puzzle);

        EXPECT_TRUE(testing::IsCompleteGrid(generated->solution));
        EXPECT_TRUE(testing::Contains(generated->solution, generated->puzzle));
        EXPECT_EQ(generated->givens, 81 - static_cast<int>(std::count(puzzle.begin(), puzzle.end(), '.')));
        EXPECT_LE(generated->givens, request.givensMax);

        // Plain backtracking: exactly one solution, the one reported.
        const std::vector<std::string> solutions = testing::ReferenceSolver(puzzle).Solutions(2);
        ASSERT_EQ(solutions.size(), 1u);
        EXPECT_EQ(solutions[0], ToText(generated->solution));

        // An engine of its own, pressed from a fresh board, ends as promised
        // and as the generator's grading said.
        const Replay replay = ReplayOnOwnEngine(puzzle);
        EXPECT_EQ(replay.levels, std::string(generated->grading.levelText()));
        EXPECT_EQ(replay.problemLevel, request.level);
        EXPECT_EQ(replay.finalGrid, solutions[0]);
        if (request.level < 3) {
            EXPECT_EQ(replay.end, PressResult::End::AllEntered);
            EXPECT_EQ(replay.record, "");
        } else {
            EXPECT_EQ(replay.end, PressResult::End::Searched);
            EXPECT_EQ(replay.overflowRow, -1);
            EXPECT_EQ(replay.solutions, 1);  // the search's own count
            EXPECT_EQ(replay.record, RecordBlock(solutions[0]));
        }

        // Minimal: every given, or symmetric pair of givens, is needed; and
        // the givens keep the symmetry.
        for (int k = 0; k < kCellCount; ++k) {
            const int partner = SymmetricPartner(request.symmetry, k);
            EXPECT_EQ(generated->puzzle[k] != 0, generated->puzzle[partner] != 0) << "cell " << k;
            if (generated->puzzle[k] == 0 || partner < k) continue;
            EXPECT_FALSE(GroupCanGo(generated->puzzle, generated->solution, k, partner)) << "cell " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndSymmetry, GeneratedPuzzles,
                         ::testing::Values(Request{0, Symmetry::None, 81}, Request{1, Symmetry::None, 81},
                                           Request{2, Symmetry::None, 81}, Request{3, Symmetry::None, 81},
                                           Request{0, Symmetry::Rotational, 81},
                                           Request{1, Symmetry::Rotational, 81},
                                           Request{2, Symmetry::Mirror, 81}, Request{3, Symmetry::Mirror, 81},
                                           Request{3, Symmetry::Rotational, 81},
                                           Request{0, Symmetry::None, 22}, Request{3, Symmetry::None, 22}),
                         RequestName);

TEST(SymmetricPartner, PairsTheCellsOfEachSymmetry) {
    struct Case {
        Symmetry symmetry;
        int cell, partner;
    };
    const Case cases[] = {
        {Symmetry::None, 0, 0},         {Symmetry::None, 57, 57},       {Symmetry::Rotational, 0, 80},
        {Symmetry::Rotational, 10, 70}, {Symmetry::Rotational, 40, 40}, {Symmetry::Rotational, 44, 36},
        {Symmetry::Mirror, 0, 8},       {Symmetry::Mirror, 13, 13},     {Symmetry::Mirror, 21, 23},
        {Symmetry::Mirror, 79, 73},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SymmetricPartner(c.symmetry, c.cell), c.partner) << c.cell;
        EXPECT_EQ(SymmetricPartner(c.symmetry, c.partner), c.cell) << c.partner;
    }
}

TEST(PuzzleGenerator, SeedsReproduceAndEachPuzzleDependsOnItsNumberAlone) {
    GeneratorOptions options;
    options.level = 1;
    PuzzleGenerator run(options), again(options);
    std::vector<std::string> first;
    for (std::uint64_t index = 0; index < 3; ++index)
        first.push_back(ToText(run.Generate(index, NoHurry())->puzzle));
    for (std::uint64_t index = 0; index < 3; ++index)
        EXPECT_EQ(ToText(again.Generate(index, NoHurry())->puzzle), first[index]);
    // The third puzzle alone, on a generator that made none before.
    PuzzleGenerator third(options);
    EXPECT_EQ(ToText(third.Generate(2, NoHurry())->puzzle), first[2]);
    EXPECT_NE(first[0], first[1]);

    options.seed = kDefaultGeneratorSeed + 1;
    PuzzleGenerator otherSeed(options);
    EXPECT_NE(ToText(otherSeed.Generate(0, NoHurry())->puzzle), first[0]);
}

// The first puzzle of the default seed, as every machine must make it: a
// change here changes what users' seeds give.
TEST(PuzzleGenerator, MakesTheSamePuzzleOnEveryMachine) {
    PuzzleGenerator generator(GeneratorOptions{});
    EXPECT_EQ(ToText(generator.Generate(0, NoHurry())->puzzle),
              ".892.6.7..3.........4.....91.....68...647.......6...4...73...24....2..3.......16.");
}

TEST(PuzzleGenerator, GivesUpOnlyBetweenAttemptsOnceTheDeadlineHasPassed) {
    GeneratorOptions options;
    options.level = 0;
    options.givensMax = 17;  // random minimal puzzles practically never have so few givens
    PuzzleGenerator strict(options);
    EXPECT_FALSE(strict.Generate(0, Clock::now()).has_value());

    // A puzzle found at the first attempt is found with no time at all.
    options.givensMax = 81;
    options.level = 3;
    PuzzleGenerator generator(options);
    std::uint64_t index = 0;
    std::optional<GeneratedPuzzle> quick;
    for (; index < 20; ++index) {
        quick = generator.Generate(index, NoHurry());
        if (quick->attempts == 1) break;
    }
    ASSERT_EQ(quick->attempts, 1);
    const auto atOnce = generator.Generate(index, Clock::now() - std::chrono::seconds(1));
    ASSERT_TRUE(atOnce.has_value());
    EXPECT_EQ(atOnce->puzzle, quick->puzzle);
}

// Gradings of known puzzles, and the levels each one may be given as.
TEST(GradingMatches, AcceptsOnlyRunsThatEndAsALevelPromises) {
    const std::vector<std::string> sample = testing::ReadPuzzleLines("17_clue_sample.txt");
    std::string single(81, '.');
    single[0] = '5';
    std::string outOfRange(testing::kSolvedGrid);  // cell 10 is typed as 10, cell 11 left empty
    outOfRange[11] = '.';
    struct Case {
        const char* what;
        std::string puzzle;
        int outOfRangeCell;  // -1, or a cell typed as 10
        int stopAbove;
        std::string levels;
        int matches;  // the one level it matches, or -1
    };
    const Case cases[] = {
        {"deduction at level 0 only", sample[5], -1, 3, "00000000000-", 0},
        {"deduction up to level 1", sample[11], -1, 3, "000000001000000000-", 1},
        {"deduction up to level 2", sample[0], -1, 3, "000001000000000200000-", 2},
        {"a search with one solution", sample[1], -1, 3, "0000000003", 3},
        {"a search with two solutions", testing::TwoSolutionPuzzle(), -1, 3, "3", -1},
        {"a search that overflows", single, -1, 3, "3", -1},
        {"a unique puzzle whose search overflows", sample[2], -1, 3, "0003", -1},
        {"a press refused", outOfRange, 10, 3, "x", -1},
        {"a run stopped above level 0", sample[0], -1, 0, "000001", -1},
        {"a run stopped above level 1", sample[0], -1, 1, "0000010000000002", -1},
        {"a full grid", std::string(testing::kSolvedGrid), -1, 3, "-", 0},
    };
    PuzzleGenerator generator(GeneratorOptions{});
    for (const Case& c : cases) {
        Puzzle puzzle = ToGrid(c.puzzle);
        if (c.outOfRangeCell >= 0) puzzle[c.outOfRangeCell] = 10;
        const Grading& grading = generator.Grade(puzzle, c.stopAbove);
        EXPECT_EQ(grading.levelText(), c.levels) << c.what;
        for (int level = 0; level <= 3; ++level)
            EXPECT_EQ(GradingMatches(grading, level), level == c.matches) << c.what << ", level " << level;
    }
}

}  // namespace
}  // namespace vexa
