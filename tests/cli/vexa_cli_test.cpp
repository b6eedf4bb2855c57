// vexa-cli as a black box: arguments in, output, exit status and record out.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/boards.h"
#include "ui/messages.h"

namespace vexa {
namespace {

using testing::Lines;
using testing::RunCli;

std::string CellsJson(std::string_view grid) {
    std::string json = "[";
    for (std::size_t k = 0; k < grid.size(); ++k) {
        if (k > 0) json += ',';
        json += grid[k] == '.' ? '0' : grid[k];
    }
    return json + "]";
}

std::string WithHole(int cell) {
    std::string puzzle(testing::kSolvedGrid);
    puzzle[cell] = '.';
    return puzzle;
}

struct CliTest : ::testing::Test {
    testing::TempDir dir;
    std::string Path(const std::string& name) const { return dir / name; }
    std::string Record() const { return testing::ReadFile(dir / "kaito.txt"); }
};

TEST_F(CliTest, JsonGivesOneObjectPerPressWithExactlyTheseKeys) {
    testing::WriteFile(Path("one.txt"), WithHole(40) + "\n");
    const auto result = RunCli(dir.path(), {"--json", "one.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string cells = CellsJson(testing::kSolvedGrid);
    EXPECT_EQ(Lines(result.out),
              (std::vector<std::string>{
                  R"({"puzzle":1,"press":1,"messages":[],"solveLevel":0,"problemLevel":0,"cells":)" + cells + "}",
                  R"({"puzzle":1,"press":2,"messages":[")" + std::string(msg::kAllEntered) +
                      R"("],"solveLevel":0,"problemLevel":0,"cells":)" + cells + "}",
              }));
}

TEST_F(CliTest, EachPuzzleStartsOnAFreshBoardAndTheRecordCollectsTheRun) {
    testing::WriteFile(Path("kaito.txt"), "left from an earlier run\n");
    const std::string twoSolutions = testing::TwoSolutionPuzzle();
    testing::WriteFile(Path("set.txt"), "# a comment\n\n" + twoSolutions + "\n  " + WithHole(0) + " \r\n" +
                                            twoSolutions + "\n");
    const auto result = RunCli(dir.path(), {"--json", "set.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    const std::string levelThree = R"("messages":[")" + std::string(msg::kVeryHard) + R"(",")" +
                                   std::string(msg::kFinalProgram) + R"(",")" + std::string(msg::kDone) +
                                   R"("],"solveLevel":3,"problemLevel":3,)";
    EXPECT_NE(lines[0].find(R"({"puzzle":1,"press":1,)" + levelThree), std::string::npos) << lines[0];
    // A fresh board: the second puzzle's problem level starts again from 0.
    EXPECT_NE(lines[1].find(R"({"puzzle":2,"press":1,"messages":[],"solveLevel":0,"problemLevel":0,)"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2].find(R"({"puzzle":2,"press":2,)"), std::string::npos);
    EXPECT_NE(lines[3].find(R"({"puzzle":3,"press":1,)" + levelThree), std::string::npos);
    // Emptied once at the start, then two solutions from each searched puzzle.
    const std::string record = Record();
    EXPECT_EQ(record.size(), 4u * (9 * 27 + 1));
    EXPECT_EQ(record.substr(0, 27), " 5, 3, 4, 6, 7, 8, 9, 1, 2\n");
}

TEST_F(CliTest, PressLimitStopsEachPuzzle) {
    const std::string hard = ".................1.....2.3...2...4....3.5......46....7.5.1......8.....2..9.76....";
    const auto result = RunCli(dir.path(), {"--json", "--presses", "2", "-"}, hard + "\n" + hard + "\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].rfind(R"({"puzzle":2,"press":2,)", 0), 0u);
}

TEST_F(CliTest, RecordOptionChoosesTheFile) {
    const auto result = RunCli(dir.path(), {"--record", "elsewhere.txt", "-"}, testing::TwoSolutionPuzzle());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(testing::ReadFile(Path("elsewhere.txt")).size(), 2u * (9 * 27 + 1));
    EXPECT_FALSE(std::filesystem::exists(Path("kaito.txt")));
}

TEST_F(CliTest, TextOutputShowsMessagesTheGridAndASummary) {
    const auto result = RunCli(dir.path(), {"-"}, testing::TwoSolutionPuzzle() + "\n" + WithHole(3) + "\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("  message: " + std::string(msg::kVeryHard) + "\n"), std::string::npos);
    EXPECT_NE(result.out.find("puzzle 1: 1 press, levels 3, problem level 3: solved by search, 2 solutions"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("puzzle 2: 2 presses, levels 0 -, problem level 0: complete"), std::string::npos);
    EXPECT_NE(result.out.find("  5 3 4 | 6 7 8 | 9 1 2\n"), std::string::npos);
}

TEST_F(CliTest, PuzzleFilesAreReadAsTheLoadCommandReadsThem) {
    std::string bytes(81, '\0');
    for (int k = 0; k < 81; ++k) bytes[k] = static_cast<char>(testing::kSolvedGrid[k] - '0');
    bytes[40] = 0;
    testing::WriteFile(Path("good.SDK"), bytes + "trailing bytes are ignored");
    testing::WriteFile(Path("short.sdk"), bytes.substr(0, 80));  // cell 80 is empty
    std::string character = bytes;
    character[40] = '5';  // the character, not the number: 53
    character[0] = 0;     // and a hole, so that the grid is not full
    testing::WriteFile(Path("char.sdk"), character.substr(0, 81));

    auto result = RunCli(dir.path(), {"--json", "good.SDK", "short.sdk"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind(R"({"puzzle":1,"press":1,"messages":[],)", 0), 0u);
    EXPECT_EQ(lines[2].rfind(R"({"puzzle":2,"press":1,"messages":[],)", 0), 0u);
    EXPECT_NE(result.err.find("short.sdk"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("warning"), std::string::npos) << result.err;

    result = RunCli(dir.path(), {"--json", "char.sdk"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 1u);  // refused: the run stops for this puzzle
    EXPECT_NE(lines[0].find(R"("messages":[")" + std::string(msg::kOutOfRange) + R"("])"), std::string::npos);
    EXPECT_NE(lines[0].find(",53,"), std::string::npos);
}

TEST_F(CliTest, BadInputAnalysesNothingAndLeavesTheRecordAlone) {
    const std::string good = WithHole(0);
    std::filesystem::create_directory(Path("folder"));
    testing::WriteFile(Path("short.txt"), good + "\n" + good.substr(0, 80) + "\n");
    testing::WriteFile(Path("long.txt"), good + "1\n");
    testing::WriteFile(Path("letter.txt"), "# fine\n" + good.substr(0, 10) + "x" + good.substr(11) + "\n");
    testing::WriteFile(Path("binary.txt"), std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10));
    testing::WriteFile(Path("empty.txt"), "");
    testing::WriteFile(Path("comments.txt"), "# only\n# comments\n\n");
    struct Case {
        std::vector<std::string> args;
        std::string expectedStart;  // FILE:LINE:
    };
    const Case cases[] = {
        {{"short.txt"}, "short.txt:2: "},
        {{"long.txt"}, "long.txt:1: "},
        {{"letter.txt"}, "letter.txt:2: "},
        {{"binary.txt"}, "binary.txt:1: "},
        {{"empty.txt"}, "empty.txt:0: "},
        {{"comments.txt"}, "comments.txt:3: "},
        {{"missing.txt"}, "missing.txt:0: "},
        {{"missing.sdk"}, "missing.sdk:0: "},
        {{"folder"}, "folder:0: "},
        {{"-", "letter.txt"}, "letter.txt:2: "},  // a good puzzle before a bad file is not analysed either
    };
    for (const Case& c : cases) {
        testing::WriteFile(Path("kaito.txt"), "untouched");
        const auto result = RunCli(dir.path(), c.args, good + "\n");
        EXPECT_EQ(result.exitCode, 2) << c.expectedStart;
        EXPECT_EQ(result.out, "") << c.expectedStart;
        EXPECT_EQ(result.err.rfind(c.expectedStart, 0), 0u) << result.err;
        EXPECT_EQ(Record(), "untouched") << c.expectedStart;
    }
}

TEST_F(CliTest, MalformedLinesSayWhatIsWrong) {
    testing::WriteFile(Path("letter.txt"), std::string(10, '.') + "x" + std::string(70, '.') + "\n");
    auto result = RunCli(dir.path(), {"letter.txt"});
    EXPECT_NE(result.err.find("'x' at column 11"), std::string::npos) << result.err;
    testing::WriteFile(Path("short.txt"), std::string(80, '.') + "\n");
    result = RunCli(dir.path(), {"short.txt"});
    EXPECT_NE(result.err.find("81"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("80"), std::string::npos) << result.err;
}

std::string JsonMessages(std::initializer_list<std::string_view> messages) {
    std::string json = R"("messages":[)";
    for (std::string_view message : messages) json += (json.back() == '[' ? "\"" : ",\"") + std::string(message) + "\"";
    return json + "]";
}

TEST_F(CliTest, RecordFaultsAreReportedForEverySolutionAndInTheExitStatus) {
    testing::WriteFile(Path("plain-file"), "x");
    std::filesystem::create_directory(Path("kaito-folder"));
    const std::string failed(msg::kRecordOpenFailed);
    struct Case {
        std::string record;
        bool canBeEmptied;  // opening for writing works; only the writes fail
    };
    const Case cases[] = {{"/dev/full", true}, {"kaito-folder", false}, {"plain-file/kaito.txt", false}};
    for (const Case& c : cases) {
        const auto result = RunCli(dir.path(), {"--json", "--record", c.record, "-"},
                                   testing::TwoSolutionPuzzle() + "\n" + WithHole(3) + "\n");
        EXPECT_EQ(result.exitCode, 3) << c.record;
        const auto lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 3u) << c.record;  // every puzzle was analysed all the same
        EXPECT_NE(lines[0].find(JsonMessages({msg::kVeryHard, msg::kFinalProgram, failed, failed, msg::kDone})),
                  std::string::npos)
            << lines[0];
        std::vector<std::string> expectedErr;
        if (!c.canBeEmptied) expectedErr.push_back(c.record + ": " + failed);
        expectedErr.push_back(c.record + ": 2 solutions could not be recorded");
        EXPECT_EQ(Lines(result.err), expectedErr);
    }
    EXPECT_EQ(testing::ReadFile(Path("plain-file")), "x");

    // A record that cannot be emptied is not this run's record, even when no
    // solution had to go into it.
    const auto result = RunCli(dir.path(), {"--record", "kaito-folder", "-"}, WithHole(3) + "\n");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(Lines(result.err), std::vector<std::string>{"kaito-folder: " + failed});
    EXPECT_NE(result.out.find(": complete"), std::string::npos) << result.out;
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"--presses", "0", "-"}, {"--bogus", "-"}}) {
        const auto result = RunCli(dir.path(), args);
        EXPECT_EQ(result.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(result.err.empty());
    }
}

}  // namespace
}  // namespace vexa
