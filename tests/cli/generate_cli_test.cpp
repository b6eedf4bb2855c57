// vexa-cli --generate as a black box, and the run's stop when a puzzle takes
// too long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cli/generate_command.h"
#include "cli/json_output.h"
#include "cli/run_cli.h"

namespace vexa {
namespace {

using testing::Lines;
using testing::RunCli;

// Runs vexa-cli --generate from the outside and compares what it prints with what a second,
// analysing run says about the same puzzles. Generate checks the form of a plain run's lines and
// returns them, Analyse pipes such lines back in as CSV rows, and Fields splits a row, keeping an
// empty last column that getline alone would drop ("a,b," gives three fields). The tests compare
// those results across levels, seeds, jobs and formats. The last test calls cli::RunGenerate
// directly, so that it can set the time limit itself.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// Counts whatever is not a dot, so it holds only for a line of 81 cells: 59 dots give 22 givens.
int Givens(const std::string& puzzle) {
    return 81 - static_cast<int>(std::count(puzzle.begin(), puzzle.end(), '.'));
}

struct GenerateTest : ::testing::Test {
    testing::TempDir dir;

    // Runs --generate and checks that it wrote `count` puzzle lines.
    std::vector<std::string> Generate(std::vector<std::string> args, std::size_t count) {
        // The count goes in front of the caller's options: {"--level", "0"} with a count of 2 runs
        // as --generate 2 --level 0. The vector is a copy, so the caller's own stays as it was.
        args.insert(args.begin(), {"--generate", std::to_string(count)});
        const auto result = RunCli(dir.path(), args);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
        // function returns one. After a failed check the lines still go back to the caller,
        // perhaps fewer than asked for.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const std::vector<std::string> lines = Lines(result.out);
        EXPECT_EQ(lines.size(), count);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.size(), 81u) << line;
            // Empty cells must be dots: a '0' fails here, and Givens would otherwise count it as a
            // given.
            EXPECT_EQ(line.find_first_not_of(".123456789"), std::string::npos) << line;
        }
        return lines;
    }

    // The analysis's CSV lines (header dropped) for these puzzles.
    std::vector<std::string> Analyse(const std::vector<std::string>& puzzles) {
        std::string input;
        for (const std::string& puzzle : puzzles) input += puzzle + "\n";
        const auto result = RunCli(dir.path(), {"--csv", "--record", "analysis.txt", "-"}, input);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<std::string> lines = Lines(result.out);
        // Erasing from an empty vector would be undefined, so a run without output yields no rows
        // and is left to the caller's size check.
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
};

TEST_F(GenerateTest, PuzzlesAreGradedAsAskedWhenAnalysedAgain) {
    for (const std::string level : {"0", "1", "2", "3"}) {
        const std::vector<std::string> puzzles = Generate({"--level", level, "--seed", "7"}, 3);
        const std::vector<std::string> analysed = Analyse(puzzles);
        // Stops here because the loop below would pass without checking anything if the analysis
        // had returned no rows.
        ASSERT_EQ(analysed.size(), puzzles.size());
        for (const std::string& line : analysed) {
            const std::vector<std::string> fields = Fields(line);
            ASSERT_EQ(fields.size(), 8u) << line;
            EXPECT_EQ(fields[4], level) << line;  // problem_level
            // Level 3 is the one level expected to end in a search, with outcome "solved" and
            // exactly one solution; levels 0 to 2 must come out "complete".
            if (level == "3") {
                EXPECT_EQ(fields[5], "solved") << line;
                EXPECT_EQ(fields[6], "1") << line;
            } else {
                EXPECT_EQ(fields[5], "complete") << line;
            }
        }
    }
}

TEST_F(GenerateTest, CsvAndJsonCarryTheGradingOfEachPuzzle) {
    for (const std::string level : {"1", "3"}) {
        // No seed is given, so this run and the CSV and JSON runs below must make the same two
        // puzzles; the comparisons rest on that default being fixed.
        const std::vector<std::string> puzzles = Generate({"--level", level}, 2);
        const std::vector<std::string> analysed = Analyse(puzzles);
        ASSERT_EQ(analysed.size(), 2u);

        const auto csv = RunCli(dir.path(), {"--generate", "2", "--level", level, "--csv"});
        ASSERT_EQ(csv.exitCode, 0) << csv.err;
        const std::vector<std::string> lines = Lines(csv.out);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "puzzle,grid,givens,presses,levels,problem_level,outcome,solutions");
        const auto json = RunCli(dir.path(), {"--generate", "2", "--level", level, "--json"});
        ASSERT_EQ(json.exitCode, 0) << json.err;
        const std::vector<testing::Json> objects = testing::JsonLines(json.out);
        ASSERT_EQ(objects.size(), 2u);

        for (std::size_t i = 0; i < 2; ++i) {
            // The analysis: puzzle,givens,presses,levels,problem_level,outcome,solutions,overflow_row
            const std::vector<std::string> a = Fields(analysed[i]);
            // Row 0 is the CSV header, so puzzle i stands in row i + 1, and its number column
            // counts from 1 as well.
            const std::vector<std::string> g = Fields(lines[i + 1]);
            ASSERT_EQ(g.size(), 8u) << lines[i + 1];
            EXPECT_EQ(g[0], std::to_string(i + 1));
            EXPECT_EQ(g[1], puzzles[i]);
            EXPECT_EQ(g[2], std::to_string(Givens(puzzles[i])));
            // The generated row has a number before the puzzle, which shifts its columns by one:
            // g[2] to g[7] line up with a[1] to a[6]. The analysis's a[7], overflow_row, has no
            // counterpart and is left out.
            EXPECT_EQ(std::vector<std::string>(g.begin() + 2, g.end()),
                      std::vector<std::string>(a.begin() + 1, a.begin() + 7))
                << "generated: " << lines[i + 1] << "\nanalysed: " << analysed[i];

            // The same fields, as numbers where they are numbers; solutions
            // only for a search.
            testing::Json expected = testing::Json::object();
            expected["puzzle"] = i + 1;
            expected["grid"] = puzzles[i];
            expected["givens"] = Givens(puzzles[i]);
            expected["presses"] = std::stoi(g[3]);
            expected["levels"] = g[4];
            expected["problemLevel"] = std::stoi(level);
            expected["outcome"] = g[6];
            // For the lower levels the key must be present with a null value; leaving it out would
            // make the objects differ.
            expected["solutions"] = level == "3" ? testing::Json(1) : testing::Json(nullptr);
            EXPECT_EQ(objects[i], expected);
        }
    }
}

TEST_F(GenerateTest, SeedsReproduceAndPuzzlesDependOnTheirNumberAlone) {
    const auto run = Generate({"--level", "2", "--seed", "12345"}, 3);
    EXPECT_EQ(Generate({"--level", "2", "--seed", "12345"}, 3), run);
    // A neighbouring seed must change the run, or the equality above would also hold for a seed
    // that was ignored.
    EXPECT_NE(Generate({"--level", "2", "--seed", "12346"}, 3), run);
    const auto shorter = Generate({"--level", "2", "--seed", "12345"}, 2);
    // Asking for fewer puzzles must give the beginning of the longer run, so the count has no
    // influence on any single puzzle.
    EXPECT_EQ(shorter, std::vector<std::string>(run.begin(), run.begin() + 2));
    // Without a seed, seed 1.
    EXPECT_EQ(Generate({"--level", "0"}, 2), Generate({"--level", "0", "--seed", "1"}, 2));
    // 2^64 - 1, the largest seed accepted; the usage test below has the next number refused.
    EXPECT_EQ(Generate({"--level", "0", "--seed", "18446744073709551615"}, 1).size(), 1u);
}

// Puzzle i is made from its own random stream, on whichever thread: the
// run's output is the same for any number of jobs, in every format.
TEST_F(GenerateTest, JobsMakeTheSamePuzzlesInTheSameOrder) {
    const std::vector<std::vector<std::string>> cases = {
        {"--generate", "9", "--level", "0", "--seed", "5"},
        {"--generate", "7", "--level", "1", "--csv", "--symmetry", "rotational"},
        {"--generate", "6", "--level", "3", "--json", "--seed", "99"},
        {"--generate", "1", "--level", "2"},
    };
    for (const std::vector<std::string>& args : cases) {
        const auto one = RunCli(dir.path(), args);
        ASSERT_EQ(one.exitCode, 0) << one.err;
        // 16 exceeds every count in the table, so some runs have more jobs than puzzles, down to a
        // single puzzle.
        for (const char* jobs : {"2", "3", "16"}) {
            std::vector<std::string> withJobs = args;
            withJobs.insert(withJobs.end(), {"--jobs", jobs});
            const auto many = RunCli(dir.path(), withJobs);
            EXPECT_EQ(many.exitCode, 0) << jobs << many.err;
            EXPECT_EQ(many.out, one.out) << ::testing::PrintToString(withJobs);
            EXPECT_EQ(many.err, "");
        }
    }
}

TEST_F(GenerateTest, SymmetryAndGivensMaxShapeThePuzzles) {
    struct Case {
        std::vector<std::string> args;
        // Maps a cell to the one that must be filled or empty along with it.
        int (*partner)(int);
        int givensMax;
    };
    // Rotational pairs cell 0 with 80 and leaves the centre, 40, to itself. Mirror keeps the row
    // and flips the column: cell 10 (row 1, column 1) goes to 9 + 8 - 1 = 16 (row 1, column 7).
    // With "none" each cell is its own partner, so only the givens limit is tested; 81 sets no
    // limit.
    const Case cases[] = {
        {{"--level", "1", "--symmetry", "rotational"}, [](int k) { return 80 - k; }, 81},
        {{"--level", "3", "--symmetry", "mirror"}, [](int k) { return 9 * (k / 9) + 8 - k % 9; }, 81},
        {{"--level", "0", "--symmetry", "none", "--givens-max", "22"}, [](int k) { return k; }, 22},
    };
    for (const Case& c : cases) {
        for (const std::string& puzzle : Generate(c.args, 3)) {
            EXPECT_LE(Givens(puzzle), c.givensMax) << puzzle;
            // Only the pattern of empty cells is compared; the digits of two partners may differ.
            for (int k = 0; k < 81; ++k) EXPECT_EQ(puzzle[k] == '.', puzzle[c.partner(k)] == '.') << puzzle;
        }
    }
}

TEST_F(GenerateTest, LeavesTheSolutionRecordAlone) {
    testing::WriteFile(dir / "kaito.txt", "untouched");
    Generate({"--level", "3"}, 3);
    EXPECT_EQ(testing::ReadFile(dir / "kaito.txt"), "untouched");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted before the exact
    // comparison, in which one additional file would fail the test.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{".stderr", ".stdin", ".stdout", "kaito.txt"}));
}

TEST_F(GenerateTest, BadArgumentsAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string says;  // on standard error
    };
    // Each text is searched for anywhere in the message. The table goes from values out of range
    // or unreadable, through options lacking their partner, to options that exclude each other.
    const Case cases[] = {
        {{"--generate", "2", "--level", "4"}, "--level"},
        {{"--generate", "2", "--level", "-1"}, "--level"},
        {{"--generate", "0", "--level", "1"}, "--generate: 0 is not a whole number of 1 or more"},
        {{"--generate", "many", "--level", "1"}, "--generate: many is not a whole number"},
        {{"--generate", "2", "--level", "1", "--seed", "abc"}, "--seed: abc is not a whole number"},
        {{"--generate", "2", "--level", "1", "--seed", "-1"}, "--seed: -1 is not a whole number"},
        {{"--generate", "2", "--level", "1", "--seed", "18446744073709551616"},
         "--seed: 18446744073709551616"},
        {{"--generate", "2", "--level", "1", "--seed", "1.5"}, "--seed: 1.5"},
        {{"--generate", "2", "--level", "1", "--givens-max", "16"}, "--givens-max"},
        {{"--generate", "2", "--level", "1", "--symmetry", "diagonal"}, "--symmetry"},
        {{"--generate", "2"}, "--generate requires --level"},
        {{"--level", "1", "-"}, "--level requires --generate"},
        {{"--seed", "5", "-"}, "--seed requires --generate"},
        {{"--generate", "2", "--level", "1", "puzzles.txt"}, "excludes --generate"},
        {{"--generate", "2", "--level", "1", "--record", "r.txt"}, "excludes --generate"},
        {{"--generate", "2", "--level", "1", "--presses", "3"}, "excludes --generate"},
        {{"--generate", "2", "--level", "1", "--summary"}, "excludes --generate"},
        {{"--generate", "2", "--level", "1", "--csv", "--json"}, "excludes"},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(dir.path(), c.args);
        const std::string& shown = c.args.back();
        EXPECT_EQ(result.exitCode, 2) << shown;
        // A refused run must not have printed a puzzle before it failed.
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

// The 60 s of a real run cut to nothing: the run stops at the first puzzle
// not found at its first attempt, keeps what it wrote and says why; with
// jobs too, though later puzzles may have been found.
TEST_F(GenerateTest, StopsWithThreeWhenAPuzzleTakesTooLong) {
    struct Case {
        GeneratorOptions options;
        long count;
        std::string says;
        std::size_t written;  // puzzles found at their first attempt before one that was not
    };
    // Fields not set here keep their defaults, which the expected messages show: level 0 for this
    // one, at most 81 givens for the next.
    GeneratorOptions tooFew;
    tooFew.givensMax = 17;
    GeneratorOptions level3;
    level3.level = 3;
    const Case cases[] = {
        {tooFew, 3, "no puzzle of level 0 with at most 17 givens found within 0 s", 0},
        // With seed 1 the first puzzle of level 3 fits at its first attempt, the second does not.
        {level3, 20, "no puzzle of level 3 with at most 81 givens found within 0 s", 1},
    };
    // The first element names std::pair so that the list's type can be deduced; the bare braces
    // after it follow that type.
    for (const auto& [c, jobs] : {std::pair{cases[0], 1}, {cases[1], 1}, {cases[0], 3}, {cases[1], 2}}) {
        SCOPED_TRACE(::testing::Message() << c.says << ", jobs " << jobs);
        cli::GenerateRequest request;
        request.options = c.options;
        request.count = c.count;
        request.giveUpAfter = std::chrono::seconds(0);
        request.jobs = jobs;
        std::FILE* out = std::fopen((dir / "out.txt").c_str(), "w");
        std::FILE* errors = std::fopen((dir / "errors.txt").c_str(), "w");
        ASSERT_TRUE(out != nullptr && errors != nullptr);
        EXPECT_EQ(cli::RunGenerate(request, out, errors), cli::kExitGaveUp);
        // Closing flushes the buffered output, so both files must be closed before they are read
        // back.
        std::fclose(out);
        std::fclose(errors);
        const std::vector<std::string> written = Lines(testing::ReadFile(dir / "out.txt"));
        const std::string said = testing::ReadFile(dir / "errors.txt");
        // rfind from position 0 can match only at the start, so the message must begin with this
        // text.
        EXPECT_EQ(said.rfind("vexa-cli: " + c.says, 0), 0u) << said;
        // The number reported must agree with the lines really in the file, for example "stopped
        // after 1 of 20 puzzles".
        EXPECT_NE(said.find("; stopped after " + std::to_string(written.size()) + " of " +
                            std::to_string(c.count) + " puzzles\n"),
                  std::string::npos)
            << said;
        EXPECT_EQ(written.size(), c.written);
        // Nothing to compare, and Generate could not be asked for it: --generate 0 is a usage
        // error.
        if (written.empty()) continue;
        // What was written is the start of the run as it goes with time to spare.
        const std::vector<std::string> full =
            Generate({"--level", std::to_string(c.options.level)}, written.size());
        EXPECT_EQ(written, full);
    }
}

}  // namespace
}  // namespace vexa
