// vexa-cli warns about givens that cannot stand: a value outside 0..9, or a
// digit twice in a row, column or box. The warnings go to standard error
// before anything is analysed; the output and the exit status stay as they
// are.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cli/run_cli.h"
#include "support/boards.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using testing::RunCli;

// An empty grid with digits placed at (row, column), both 0-based.
std::string Grid(std::initializer_list<std::pair<std::pair<int, int>, char>> digits) {
    std::string grid(81, '.');
    for (const auto& [at, digit] : digits) grid[static_cast<std::size_t>(9 * at.first + at.second)] = digit;
    return grid;
}

struct GivenWarnings : ::testing::Test {
    testing::TempDir dir;
    std::string pipedIn;  // standard input of the runs

    void SetUp() override {
        std::string ninthRow(81, '.');
        ninthRow.replace(72, 9, "222222222");
        testing::WriteFile(dir / "sets.txt",
                           "# one puzzle a line\n" + std::string(testing::kLadderPuzzle) + "\n" +
                               Grid({{{0, 0}, '5'}, {{0, 4}, '5'}}) + "\n" +                 // row
                               Grid({{{1, 7}, '3'}, {{8, 7}, '3'}}) + "\n" +                 // column
                               Grid({{{3, 3}, '9'}, {{5, 5}, '9'}}) + "\n" +                 // box
                               Grid({{{4, 0}, '7'}, {{4, 1}, '7'}, {{4, 8}, '7'}}) + "\n" +  // row and box
                               Grid({{{2, 0}, '8'}, {{2, 3}, '6'}, {{2, 4}, '8'}, {{2, 8}, '6'}}) + "\n" +
                               ninthRow + "\n");
        // Bytes outside 0..9 (two 10s in one row repeat nothing), and two 5s.
        std::string bytes(81, '\0');
        bytes[0] = bytes[4] = 5;
        bytes[13] = 12;
        bytes[14] = static_cast<char>(-3);
        bytes[72] = bytes[73] = 10;
        testing::WriteFile(dir / "odd.sdk", bytes);
        // A nine-line grid after a title: it starts on line 2.
        const std::string grid = Grid({{{0, 0}, '1'}, {{6, 0}, '1'}});
        pipedIn = "A puzzle from a pipe\n";
        for (int row = 0; row < 9; ++row) pipedIn += grid.substr(static_cast<std::size_t>(9 * row), 9) + "\n";
    }

    testing::CliResult Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--record", "/dev/null", "sets.txt", "odd.sdk", "-"});
        return RunCli(dir.path(), args, pipedIn);
    }
};

// Puzzles are numbered through the run, as the report numbers them, and
// each line says where its puzzle starts.
constexpr std::string_view kExpectedWarnings =
    "sets.txt:3: warning: puzzle 2: two 5s in row 1\n"
    "sets.txt:4: warning: puzzle 3: two 3s in column 8\n"
    "sets.txt:5: warning: puzzle 4: two 9s in box 5\n"
    "sets.txt:6: warning: puzzle 5: three 7s in row 5\n"
    "sets.txt:6: warning: puzzle 5: two 7s in box 4\n"
    "sets.txt:7: warning: puzzle 6: two 6s in row 3\n"
    "sets.txt:7: warning: puzzle 6: two 8s in row 3\n"
    "sets.txt:8: warning: puzzle 7: nine 2s in row 9\n"
    "sets.txt:8: warning: puzzle 7: three 2s in box 7\n"
    "sets.txt:8: warning: puzzle 7: three 2s in box 8\n"
    "sets.txt:8: warning: puzzle 7: three 2s in box 9\n"
    "odd.sdk: warning: puzzle 8: value 12 at row 2, column 5\n"
    "odd.sdk: warning: puzzle 8: value -3 at row 2, column 6\n"
    "odd.sdk: warning: puzzle 8: value 10 at row 9, column 1\n"
    "odd.sdk: warning: puzzle 8: value 10 at row 9, column 2\n"
    "odd.sdk: warning: puzzle 8: two 5s in row 1\n"
    "-:2: warning: puzzle 9: two 1s in column 1\n";

TEST_F(GivenWarnings, EveryProblemOfEveryPuzzleIsNamedOnStandardError) {
    for (const char* format : {"--csv", "--json", "--summary", "--lang"}) {
        std::vector<std::string> args{format};
        if (args[0] == "--lang") args.push_back("en");  // the text report
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 0) << format;
        EXPECT_EQ(result.err, kExpectedWarnings) << format;
        EXPECT_EQ(result.out.find("warning"), std::string::npos) << format;
    }
}

TEST_F(GivenWarnings, ASetWithoutProblemsGetsNoWarning) {
    testing::WriteFile(dir / "good.txt", std::string(testing::kLadderPuzzle) + "\n" +
                                             testing::TwoSolutionPuzzle() + "\n" +
                                             std::string(testing::kSolvedGrid) + "\n");
    const auto result = RunCli(dir.path(), {"--csv", "--record", "/dev/null", "good.txt"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}

// Each kind of problem on its own, with nothing else wrong in the puzzle:
// a value outside 0..9 (the first or the last cell), or one repeat.
TEST_F(GivenWarnings, AProblemAloneIsFoundToo) {
    struct Case {
        int cell;
        std::int8_t value;
        int otherCell;  // a second cell given the same value, or -1
        const char* warning;
    };
    const Case cases[] = {
        {0, 11, -1, "lone.sdk: warning: puzzle 1: value 11 at row 1, column 1\n"},
        {80, -1, -1, "lone.sdk: warning: puzzle 1: value -1 at row 9, column 9\n"},
        {10, 4, 20, "lone.sdk: warning: puzzle 1: two 4s in box 1\n"},
        {9, 8, 80, ""},  // no unit in common
    };
    for (const Case& c : cases) {
        std::string bytes(81, '\0');
        bytes[static_cast<std::size_t>(c.cell)] = static_cast<char>(c.value);
        if (c.otherCell >= 0) bytes[static_cast<std::size_t>(c.otherCell)] = static_cast<char>(c.value);
        testing::WriteFile(dir / "lone.sdk", bytes);
        const auto result = RunCli(dir.path(), {"--summary", "--record", "/dev/null", "lone.sdk"});
        EXPECT_EQ(result.err, c.warning) << c.cell;
    }
}

TEST_F(GivenWarnings, SeveralJobsWarnAlikeAndReportAlike) {
    for (const char* format : {"--csv", "--json"}) {
        const auto one = Run({format});
        for (const char* batchSize : {"1", "3"}) {
            const auto two = Run({format, "--jobs", "2", "--batch-size", batchSize});
            EXPECT_EQ(two.exitCode, one.exitCode) << format << batchSize;
            EXPECT_EQ(two.err, one.err) << format << batchSize;
            EXPECT_EQ(two.out, one.out) << format << batchSize;
        }
    }
}

// A run of vexa-cli through the shell with the redirections given.
struct ShellRun {
    int exitCode = -1;
    std::string out;
};
ShellRun RunRedirected(const testing::TempDir& dir, const std::string& args,
                       const std::string& redirections) {
    const std::string command = "cd " + testing::ShellQuote(dir.path().string()) +
                                " && exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " +
                                testing::ShellQuote(VEXA_CLI_PATH) + " " + args + " " + redirections;
    const int status = std::system(command.c_str());
    ShellRun run;
    if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = testing::ReadFile(dir / "out");
    return run;
}

// The warnings come before any output, and nothing of the output depends
// on them: standard output is the same byte for byte when standard error
// cannot be written at all.
TEST_F(GivenWarnings, WarningsComeFirstAndChangeNoOutput) {
    testing::WriteFile(dir / "in.txt", pipedIn);
    const std::string inputs = "--record /dev/null sets.txt odd.sdk - < in.txt";
    for (const char* format : {"--csv", "--json", "--summary", ""}) {
        const std::string args = std::string(format) + " " + inputs;
        const ShellRun merged = RunRedirected(dir, args, "> out 2>&1");
        EXPECT_EQ(merged.exitCode, 0) << format;
        ASSERT_EQ(merged.out.substr(0, kExpectedWarnings.size()), kExpectedWarnings) << format;
        const std::string report = merged.out.substr(kExpectedWarnings.size());
        EXPECT_FALSE(report.empty()) << format;

        const ShellRun unwritten = RunRedirected(dir, args, "> out 2> /dev/full");
        EXPECT_EQ(unwritten.exitCode, merged.exitCode) << format;
        EXPECT_EQ(unwritten.out, report) << format;
        const ShellRun closed = RunRedirected(dir, args, "> out 2>&-");
        EXPECT_EQ(closed.exitCode, merged.exitCode) << format;
        EXPECT_EQ(closed.out, report) << format;
    }
}

}  // namespace
}  // namespace vexa
