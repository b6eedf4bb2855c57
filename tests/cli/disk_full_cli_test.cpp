// vexa-cli on a nearly full disk: a search stops before its record would
// leave too little room, as --max-solutions stops it, and the run ends there
// with exit status 3, with --jobs too. The disk is a model (the hidden
// --test-disk-space FREE,SIZE): its free space shrinks as the record grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/json_output.h"
#include "cli/run_cli.h"
#include "support/boards.h"

namespace vexa {
namespace {

using testing::RunCli;

constexpr std::int64_t kGiB = std::int64_t{1} << 30;
constexpr std::int64_t kBlock = testing::kRecordBlockBytes;

// A disk of 100 GiB (1 GiB must stay free) with room for `blocks` more.
std::vector<std::string> DiskWithRoomFor(std::int64_t blocks, std::int64_t spare = 0) {
    return {"--test-disk-space",
            std::to_string(kGiB + blocks * kBlock + spare) + "," + std::to_string(100 * kGiB)};
}

struct DiskFullCliTest : ::testing::Test {
    testing::TempDir dir;

    // Deduction alone, then 997 solutions, then 2.
    void SetUp() override {
        testing::WriteFile(dir / "set.txt", std::string(testing::kLadderPuzzle) + "\n" +
                                                std::string(testing::kManySolutionsPuzzle) + "\n" +
                                                testing::TwoSolutionPuzzle() + "\n");
    }
    struct Run {
        testing::CliResult cli;
        std::string record;
    };
    Run RunWith(std::vector<std::string> args, const std::string& input = "set.txt") {
        std::filesystem::remove(dir / "kaito.txt");
        args.push_back(input);
        Run run{RunCli(dir.path(), args), ""};
        run.record = testing::ReadFile(dir / "kaito.txt");
        return run;
    }
    static std::vector<std::string> With(std::vector<std::string> args,
                                         const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

// Room for ten blocks: the search of the second puzzle records ten solutions
// and stops, the third puzzle is not analysed, standard error says why and
// the status is 3; every report shows the stop as --max-solutions does.
TEST_F(DiskFullCliTest, TheSearchStopsAndTheRunEndsThere) {
    const Run whole = RunWith({"--csv"});
    ASSERT_EQ(whole.cli.exitCode, 0) << whole.cli.err;
    const std::string stopped =
        "ディスクの空きが少なくなったため探索を中止しました。記録した解は 10 個です。";
    const std::string said =
        "kaito.txt: the disk is nearly full: the search of puzzle 2 was stopped and no further puzzle was "
        "analysed\n";

    const Run csv = RunWith(With({"--csv"}, DiskWithRoomFor(10, kBlock - 1)));
    EXPECT_EQ(csv.cli.exitCode, 3);
    EXPECT_EQ(csv.cli.err, said);
    const std::vector<std::string> lines = testing::Lines(csv.cli.out);
    ASSERT_EQ(lines.size(), 3u) << csv.cli.out;
    EXPECT_EQ(lines[1], testing::Lines(whole.cli.out)[1]);
    EXPECT_EQ(lines[2], "2,34,1,3,3,stopped,10,");
    EXPECT_EQ(csv.record, whole.record.substr(0, 10 * kBlock));

    const Run summary = RunWith(With({"--summary"}, DiskWithRoomFor(10)));
    EXPECT_EQ(summary.cli.exitCode, 3);
    EXPECT_EQ(summary.cli.err, said);
    EXPECT_NE(
        summary.cli.out.find("            3            0            0            0            0            0"
                             "            0            1            1"),
        std::string::npos)
        << summary.cli.out;

    const Run text = RunWith(With({}, DiskWithRoomFor(10)));
    EXPECT_EQ(text.cli.exitCode, 3);
    EXPECT_NE(text.cli.out.find("  message: " + stopped + "\n"), std::string::npos) << text.cli.out;
    EXPECT_NE(
        text.cli.out.find("puzzle 2: 1 press, levels 3, problem level 3: search stopped after 10 solutions"),
        std::string::npos)
        << text.cli.out;
    EXPECT_EQ(text.cli.out.find("puzzle 3"), std::string::npos) << "no further puzzle";

    const Run json = RunWith(With({"--json"}, DiskWithRoomFor(10)));
    EXPECT_EQ(json.cli.exitCode, 3);
    const std::vector<testing::Json> presses = testing::JsonLines(json.cli.out);
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.back()["puzzle"], 2);
    EXPECT_EQ(presses.back()["messages"].back(), stopped);
    EXPECT_EQ(json.record, csv.record);
}

// Room for every block, or for every block and not one more: everything is
// as without the check. One block short: the last search stops at its last
// solution.
TEST_F(DiskFullCliTest, WithRoomForEveryBlockNothingChanges) {
    const std::int64_t allBlocks = 997 + 2;
    for (const char* format : {"--csv", "--json"}) {
        const Run whole = RunWith({format});
        ASSERT_EQ(whole.cli.exitCode, 0) << whole.cli.err;
        ASSERT_EQ(static_cast<std::int64_t>(whole.record.size()), allBlocks * kBlock);
        for (const std::int64_t room : {allBlocks, 100 * allBlocks}) {
            const Run roomy = RunWith(With({format}, DiskWithRoomFor(room)));
            EXPECT_EQ(roomy.cli.exitCode, 0) << format << " " << room << roomy.cli.err;
            EXPECT_EQ(roomy.cli.out, whole.cli.out) << format << " " << room;
            EXPECT_EQ(roomy.cli.err, "");
            EXPECT_EQ(roomy.record, whole.record);
        }
    }
    const Run short1 = RunWith(With({"--csv"}, DiskWithRoomFor(allBlocks - 1)));
    EXPECT_EQ(short1.cli.exitCode, 3);
    EXPECT_EQ(testing::Lines(short1.cli.out).back(), "3,77,1,3,3,stopped,1,");
}

// A record that is no regular file takes no room on the disk: it is never
// checked, with one job or several.
TEST_F(DiskFullCliTest, ARecordThatIsNoRegularFileIsNotChecked) {
    const Run whole = RunWith({"--csv", "--record", "/dev/null"});
    ASSERT_EQ(whole.cli.exitCode, 0) << whole.cli.err;
    for (const std::vector<std::string>& jobs :
         {std::vector<std::string>{}, {"--jobs", "2", "--batch-size", "1"}}) {
        const Run full = RunWith(With(With({"--csv", "--record", "/dev/null"}, DiskWithRoomFor(0)), jobs));
        EXPECT_EQ(full.cli.exitCode, 0) << full.cli.err;
        EXPECT_EQ(full.cli.out, whole.cli.out);
    }
}

// With --jobs the output, standard error, exit status and record are those
// of one job wherever the disk runs out: the batch in which it does is
// analysed again by one job, which stops where one job stops.
TEST_F(DiskFullCliTest, JobsStopWhereOneJobStops) {
    std::string twos;
    for (int n = 0; n < 40; ++n) twos += testing::TwoSolutionPuzzle() + "\n";
    twos += std::string(testing::kManySolutionsPuzzle) + "\n" + testing::TwoSolutionPuzzle() + "\n";
    testing::WriteFile(dir / "twos.txt", twos);
    // 80 blocks of the first 40 puzzles, then 997, then 2: 1079 in all.
    for (const std::int64_t room : {0, 13, 50, 79, 80, 500, 1077, 1078, 1079}) {
        for (const char* format : {"--csv", "--json"}) {
            const Run one = RunWith(With({format}, DiskWithRoomFor(room)), "twos.txt");
            EXPECT_EQ(one.cli.exitCode, room < 1079 ? 3 : 0) << room;
            for (const char* batchSize : {"1", "3", "7", "64"}) {
                const std::string what = std::string(format) + ", room for " + std::to_string(room) +
                                         " blocks, batches of " + batchSize;
                const Run many =
                    RunWith(With({format, "--jobs", "2", "--batch-size", batchSize}, DiskWithRoomFor(room)),
                            "twos.txt");
                EXPECT_EQ(many.cli.exitCode, one.cli.exitCode) << what;
                EXPECT_EQ(many.cli.out, one.cli.out) << what;
                EXPECT_EQ(many.cli.err, one.cli.err) << what;
                EXPECT_EQ(many.record, one.record) << what;
            }
        }
    }
}

// The hook is for tests: --help does not show it, and it takes two numbers.
TEST_F(DiskFullCliTest, TheTestHookIsHiddenAndChecked) {
    const testing::CliResult help = RunCli(dir.path(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.find("disk"), std::string::npos) << help.out;
    for (const char* bad : {"100", "100,", ",100", "-1,100", "1,2,3", "x,100"}) {
        const testing::CliResult result = RunCli(dir.path(), {"--test-disk-space", bad, "set.txt"});
        EXPECT_EQ(result.exitCode, 2) << bad;
        EXPECT_EQ(testing::ReadFile(dir / "kaito.txt"), "") << bad;
    }
}

}  // namespace
}  // namespace vexa
