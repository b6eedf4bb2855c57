// vexa-cli --jobs: the same output, messages, exit status and solution record
// as one job, whatever the jobs and batch sizes; an interrupt keeps whole
// batches in both the output and the record.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "cli/run_cli.h"
#include "support/boards.h"
#include "support/child_process.h"
#include "support/open_files.h"

namespace vexa {
namespace {

using testing::Lines;
using testing::RunCli;

constexpr std::size_t kBlockBytes = testing::kRecordBlockBytes;

std::string WithHole(int cell) {
    std::string puzzle(testing::kSolvedGrid);
    puzzle[cell] = '.';
    return puzzle;
}

// Every way a puzzle can end, over two text files and a puzzle file: by
// deduction, by a search with one, two, 997 or no solutions, by an overflow,
// refused, and on a full grid.
struct MixedSet : ::testing::Test {
    testing::TempDir dir;

    void SetUp() override {
        std::string twiceInARow = testing::TwoSolutionPuzzle();
        std::swap(twiceInARow[0], twiceInARow[9]);  // no solution
        std::string overflow(81, '.');
        overflow[0] = '5';
        testing::WriteFile(dir / "first.txt",
                           "# deduction, search, full grid\n" + std::string(testing::kLadderPuzzle) + "\n" +
                               testing::TwoSolutionPuzzle() + "\n" + std::string(testing::kSolvedGrid) +
                               "\n" + WithHole(3) + "\n" + std::string(testing::kManySolutionsPuzzle) + "\n");
        std::string refused(81, '\0');
        refused[5] = 10;
        testing::WriteFile(dir / "refused.sdk", refused);
        testing::WriteFile(dir / "second.txt",
                           twiceInARow + "\n" + overflow + "\n" + testing::TwoSolutionPuzzle() + "\n" +
                               std::string(testing::kLadderPuzzle) + "\n" + WithHole(40) + "\n");
    }

    // The run's standard output, standard error, exit status and record.
    struct Run {
        testing::CliResult cli;
        std::string record;
    };
    Run RunWith(std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
        std::filesystem::remove(dir / "kaito.txt");
        for (const char* input : {"first.txt", "refused.sdk", "second.txt"}) args.push_back(input);
        Run run;
        run.cli = RunCli(dir.path(), args, "", "", environment);
        run.record = testing::ReadFile(dir / "kaito.txt");
        return run;
    }
};

TEST_F(MixedSet, EveryJobsAndBatchSizeGivesWhatOneJobGives) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> environment;
    };
    const Case cases[] = {
        {{"--json"}, {}},
        {{"--csv"}, {}},
        {{"--summary"}, {}},
        {{}, {}},
        {{"--lang", "en"}, {}},
        {{}, {"LANG=en_US.UTF-8"}},
        {{"--csv", "--presses", "2"}, {}},
        {{"--json", "--max-solutions", "2"}, {}},
        {{"--max-solutions", "3", "--lang", "en"}, {}},
        // No scratch files there: the run goes on as one job.
        {{"--csv"}, {"TMPDIR=/nonexistent/folder"}},
    };
    for (const Case& c : cases) {
        const Run one = RunWith(c.args, c.environment);
        const std::string name = ::testing::PrintToString(c.args);
        ASSERT_EQ(one.cli.exitCode, 0) << name << one.cli.err;
        ASSERT_FALSE(one.record.empty()) << name;
        for (const char* jobs : {"2", "3"}) {
            for (const char* batchSize : {"1", "2", "5", "100"}) {
                std::vector<std::string> args = c.args;
                args.insert(args.end(), {"--jobs", jobs, "--batch-size", batchSize});
                const Run many = RunWith(args, c.environment);
                const std::string trace = name + " --jobs " + jobs + " --batch-size " + batchSize;
                EXPECT_EQ(many.cli.exitCode, one.cli.exitCode) << trace;
                EXPECT_EQ(many.cli.out, one.cli.out) << trace;
                EXPECT_EQ(many.cli.err, one.cli.err) << trace;
                EXPECT_EQ(many.record, one.record) << trace;
            }
        }
    }
}

TEST_F(MixedSet, TheDefaultBatchSizeToo) {
    const Run one = RunWith({"--json"});
    const Run two = RunWith({"--json", "--jobs", "2"});
    EXPECT_EQ(two.cli.exitCode, 0) << two.cli.err;
    EXPECT_EQ(two.cli.out, one.cli.out);
    EXPECT_EQ(two.record, one.record);
}

// Bad input is found before any puzzle is analysed, as with one job: the
// same message, nothing on standard output and the record as it was.
TEST_F(MixedSet, BadInputAnalysesNothing) {
    testing::WriteFile(dir / "broken.txt", std::string(testing::kLadderPuzzle) + "\n" +
                                               std::string(testing::kLadderPuzzle).substr(0, 80) + "\n");
    for (const std::vector<std::string>& inputs :
         {std::vector<std::string>{"first.txt", "broken.txt"}, {"first.txt", "missing.txt"}}) {
        std::vector<std::string> args = {"--csv", "--jobs", "2", "--batch-size", "1"};
        args.insert(args.end(), inputs.begin(), inputs.end());
        testing::WriteFile(dir / "kaito.txt", "left from an earlier run\n");
        const auto many = RunCli(dir.path(), args);
        EXPECT_EQ(many.exitCode, 2) << inputs[1];
        EXPECT_EQ(many.out, "");
        EXPECT_NE(many.err.find(inputs[1] + ":"), std::string::npos) << many.err;
        EXPECT_EQ(testing::ReadFile(dir / "kaito.txt"), "left from an earlier run\n");
        args.erase(args.begin() + 1, args.begin() + 5);
        EXPECT_EQ(RunCli(dir.path(), args).err, many.err);
    }
}

TEST_F(MixedSet, BadJobCountsAreUsageErrors) {
    for (const char* jobs : {"0", "-1", "two", "1.5", "257", ""}) {
        const auto result = RunCli(dir.path(), {"--jobs", jobs, "first.txt"});
        EXPECT_EQ(result.exitCode, 2) << jobs;
        EXPECT_NE(result.err.find("--jobs"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << jobs;
    }
    EXPECT_NE(
        RunCli(dir.path(), {"--jobs", "0", "first.txt"}).err.find("0 is not a whole number from 1 to 256"),
        std::string::npos);
}

// A record that cannot be emptied leaves the run to one job, whose engine
// says where solutions are lost; one that fails while batches are appended
// (here: every write fails) hands the run to one job from the first batch
// that loses a solution. Either way every report, with the messages of the
// searches that lost solutions, the count on standard error, the exit
// status and the record are those of one job.
TEST_F(MixedSet, RecordFaultsGiveWhatOneJobGives) {
    std::filesystem::create_directory(dir / "kaito-folder");
    for (const char* record : {"kaito-folder", "/dev/full"}) {
        for (const std::vector<std::string>& format : {std::vector<std::string>{"--csv"}, {"--json"}, {}}) {
            std::vector<std::string> args = format;
            args.insert(args.end(), {"--record", record});
            const Run one = RunWith(args);
            args.insert(args.end(), {"--jobs", "2", "--batch-size", "2"});
            const Run many = RunWith(args);
            const std::string what = std::string(record) + (format.empty() ? " text" : " " + format[0]);
            EXPECT_EQ(one.cli.exitCode, 3) << what;
            EXPECT_EQ(many.cli.exitCode, 3) << what;
            EXPECT_EQ(many.cli.out, one.cli.out) << what;
            EXPECT_EQ(many.cli.err, one.cli.err) << what;
            EXPECT_NE(one.cli.err.find(std::string(record) + ": 1001 solutions could not be recorded"),
                      std::string::npos)
                << one.cli.err;
        }
    }
}

// A disk that fills up in the middle of the run, in the middle of a block:
// the record keeps the whole blocks that fit and the rest are counted, the
// searches say which they lost, as with one job. The batch during which the
// disk fills is cut off the record again and analysed anew by one job. One
// job writes its blocks batch by batch too, and goes through that batch
// again search by search: each search still says what it lost.
TEST_F(MixedSet, ARecordThatFillsUpGivesWhatOneJobGives) {
    std::string set;
    for (int n = 0; n < 60; ++n) set += testing::TwoSolutionPuzzle() + "\n";
    testing::WriteFile(dir / "twos.txt", set);
    // Standard output goes through a pipe, which the size limit does not
    // touch: a JSON report is far larger than the record may grow.
    const std::string pipe = dir / ".stdout-pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto runLimited = [&](std::vector<std::string> args) {
        args.push_back("twos.txt");
        std::filesystem::remove(dir / "kaito.txt");
        // This process reads the pipe while the run goes on in a child,
        // without a thread: a child forked beside another thread may hang.
        const int readEnd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // 50.5 blocks: each batch's scratch file stays well below it.
            testing::LimitFileSize(50 * kBlockBytes + kBlockBytes / 2);
            ::_exit(RunCli(dir.path(), args, "", pipe).exitCode);
        }
        std::string out;
        int status = 0;
        bool ended = pid < 0;
        for (;;) {
            char bytes[4096];
            const ssize_t got = ::read(readEnd, bytes, sizeof bytes);
            if (got > 0) {
                out.append(bytes, static_cast<std::size_t>(got));
                continue;
            }
            if (ended) break;  // and the pipe is drained
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(readEnd);
        const int exitCode = pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return Run{{exitCode, out, testing::ReadFile(dir / ".stderr")}, testing::ReadFile(dir / "kaito.txt")};
    };
    for (const char* format : {"--csv", "--json"}) {
        const Run one = runLimited({format});
        EXPECT_EQ(one.cli.exitCode, 3) << format;
        EXPECT_EQ(one.record.size(), 50 * kBlockBytes) << format;
        EXPECT_EQ(one.cli.err, "kaito.txt: 70 solutions could not be recorded\n") << format;
        if (std::string(format) == "--json") {
            // 25 puzzles fill 50 blocks; each later one loses both its solutions.
            const std::string lost = "解答記録ファイルに記録できなかった解が 2 個あります。";
            std::istringstream lines(one.cli.out);
            int puzzle = 0;
            for (std::string line; std::getline(lines, line);) {
                ++puzzle;
                ASSERT_EQ(line.rfind("{\"puzzle\":" + std::to_string(puzzle) + ",", 0), 0u) << line;
                EXPECT_EQ(line.find(lost) != std::string::npos, puzzle > 25) << line;
            }
            EXPECT_EQ(puzzle, 60);
        }
        for (const char* batchSize : {"1", "3", "7"}) {
            const Run many = runLimited({format, "--jobs", "2", "--batch-size", batchSize});
            const std::string what = std::string(format) + ", batches of " + batchSize;
            EXPECT_EQ(many.cli.exitCode, one.cli.exitCode) << what;
            EXPECT_EQ(many.cli.out, one.cli.out) << what;
            EXPECT_EQ(many.cli.err, one.cli.err) << what;
            EXPECT_EQ(many.record, one.record) << what;
        }
    }
}

// Runs vexa-cli in `workDir` as RunCli does (standard input empty, no
// language set), but under a user id that no other process has and a limit
// of `tasks` processes and threads for it: the program and tasks - 1
// threads. Only root can take another user id, and the limit does not bind
// root; nothing when the id cannot be taken.
std::optional<testing::CliResult> RunCliWithTasks(const std::filesystem::path& workDir,
                                                  const std::vector<std::string>& args, rlim_t tasks) {
    // The program where that user can run it, in a folder open to it.
    const std::string program = (workDir / "vexa-cli").string();
    std::filesystem::copy_file(VEXA_CLI_PATH, program, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(workDir, std::filesystem::perms::all);
    const std::string out = (workDir / ".stdout").string(), err = (workDir / ".stderr").string();
    const std::string tmpdir = "TMPDIR=" + workDir.string();
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // In a sanitizer build the leak check at exit needs a thread of its own,
    // which the limit may not allow; the other checks stay on.
    const std::string sanitizer = "ASAN_OPTIONS=detect_leaks=0";
    char* environment[] = {const_cast<char*>(tmpdir.c_str()), const_cast<char*>(sanitizer.c_str()), nullptr};
    constexpr int kCannotSwitch = 125;
    const auto user = static_cast<uid_t>(1'000'000'000 + ::getpid());

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int toOut = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int toErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || toOut < 0 || toErr < 0 || ::dup2(in, 0) < 0 || ::dup2(toOut, 1) < 0 ||
            ::dup2(toErr, 2) < 0 || ::chdir(workDir.c_str()) != 0) {
            ::_exit(126);
        }
        const rlimit limit{tasks, tasks};
        if (::getuid() != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 ||
            ::setrlimit(RLIMIT_NPROC, &limit) != 0 || ::setuid(user) != 0) {
            ::_exit(kCannotSwitch);
        }
        ::execve(program.c_str(), argv.data(), environment);
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return testing::CliResult{};
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotSwitch) return std::nullopt;
    return testing::CliResult{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                              testing::ReadFile(out), testing::ReadFile(err)};
}

// Threads that cannot be started (a small process limit) leave the work to
// those that could, or to one job when none could: the run gives exactly
// what one job gives, analysing and generating alike.
TEST_F(MixedSet, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root, to run the program under a user id of its own";
    const Run one = RunWith({"--csv"});
    ASSERT_EQ(one.cli.exitCode, 0) << one.cli.err;
    const auto generateOne = RunCli(dir.path(), {"--generate", "12", "--level", "0", "--csv"});
    ASSERT_EQ(generateOne.exitCode, 0) << generateOne.err;
    for (const rlim_t tasks : {rlim_t{1}, rlim_t{3}}) {
        const std::string trace = "tasks " + std::to_string(tasks);
        std::filesystem::remove(dir / "kaito.txt");
        const auto many = RunCliWithTasks(
            dir.path(),
            {"--csv", "--jobs", "8", "--batch-size", "1", "first.txt", "refused.sdk", "second.txt"}, tasks);
        if (!many) GTEST_SKIP() << "cannot take another user id here";
        EXPECT_EQ(many->exitCode, 0) << trace << many->err;
        EXPECT_EQ(many->out, one.cli.out) << trace;
        EXPECT_EQ(many->err, one.cli.err) << trace;
        EXPECT_EQ(testing::ReadFile(dir / "kaito.txt"), one.record) << trace;

        const auto generated =
            RunCliWithTasks(dir.path(), {"--generate", "12", "--level", "0", "--csv", "--jobs", "8"}, tasks);
        ASSERT_TRUE(generated);
        EXPECT_EQ(generated->exitCode, 0) << trace << generated->err;
        EXPECT_EQ(generated->out, generateOne.out) << trace;
        EXPECT_EQ(generated->err, "") << trace;
    }
}

// Scratch files have no name once open: none is left in $TMPDIR after a
// run, whether it ends or is killed.
TEST_F(MixedSet, ScratchFilesAreLeftNowhere) {
    const std::string scratch = dir / "scratch";
    std::filesystem::create_directory(scratch);
    std::string set;
    for (int n = 0; n < 20; ++n) set += std::string(testing::kVeryManySolutionsPuzzle) + "\n";
    testing::WriteFile(dir / "long.txt", set);
    const auto isEmpty = [&] { return std::filesystem::is_empty(scratch); };

    const Run run = RunWith({"--json", "--jobs", "2", "--batch-size", "1"}, {"TMPDIR=" + scratch});
    EXPECT_EQ(run.cli.exitCode, 0) << run.cli.err;
    EXPECT_TRUE(isEmpty());

    // Killed in the middle of a run: once the first batch is in the record,
    // the workers hold the scratch files of the batches after it.
    const std::string record = dir / "long-record.txt";
    const pid_t pid = testing::StartCli(
        {"--json", "--jobs", "3", "--batch-size", "1", "--record", record, dir / "long.txt"},
        dir / "long.json", dir / "long.err", {"TMPDIR=" + scratch});
    ASSERT_GT(pid, 0);
    const auto firstBatch = static_cast<std::uintmax_t>(testing::kVeryManySolutionsCount) * kBlockBytes;
    int status = 0;
    const pid_t endedEarly = testing::WaitForFileSize(pid, record, firstBatch, status);
    std::error_code noRecord;
    const std::uintmax_t recorded = std::filesystem::file_size(record, noRecord);
    const int scratchFilesHeld =
        endedEarly == 0 ? testing::DescriptorsOpenIn(scratch, std::to_string(pid)) : 0;
    const bool namedWhileHeld = !isEmpty();
    if (endedEarly == 0) {
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    ASSERT_EQ(endedEarly, 0) << "vexa-cli ended before it was killed";
    ASSERT_FALSE(noRecord) << noRecord.message();
    ASSERT_GE(recorded, firstBatch) << "the first batch never reached the record";
    EXPECT_GT(scratchFilesHeld, 0) << "no scratch file open when the run was killed";
    EXPECT_FALSE(namedWhileHeld) << "a scratch file has a name while it is open";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_TRUE(isEmpty());
}

std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
        fields.push_back(line.substr(start, comma - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Ctrl+C in the middle of a run with jobs: every worker stops, and the
// output and the record both end with the same whole batches: each puzzle
// reported is complete, the record is exactly what one job records for
// those puzzles, and no puzzle of a batch cut short shows.
TEST(JobsInterruptTest, OutputAndRecordEndWithTheSameWholeBatches) {
    testing::TempDir dir;
    struct Kind {
        std::string puzzle;
        long solutions;
        std::string record;  // what one job records for it
    };
    std::vector<Kind> kinds = {
        {std::string(testing::kVeryManySolutionsPuzzle), testing::kVeryManySolutionsCount, ""},
        {std::string(testing::kManySolutionsPuzzle), testing::kManySolutionsCount, ""},
        {testing::TwoSolutionPuzzle(), 2, ""}};
    for (Kind& kind : kinds) {
        const auto one = RunCli(dir.path(), {"-"}, kind.puzzle + "\n");
        ASSERT_EQ(one.exitCode, 0) << one.err;
        kind.record = testing::ReadFile(dir / "kaito.txt");
        ASSERT_EQ(kind.record.size(), static_cast<std::size_t>(kind.solutions) * kBlockBytes);
    }
    constexpr int kPuzzles = 60;
    constexpr std::size_t kBatchSize = 2;
    std::string set;
    for (int n = 0; n < kPuzzles; ++n) set += kinds[n % kinds.size()].puzzle + "\n";
    testing::WriteFile(dir / "set.txt", set);
    const std::string record = dir / "kaito.txt", out = dir / "out.csv", err = dir / "err.txt";
    std::filesystem::remove(record);

    const pid_t pid = testing::StartCli({"--csv", "--jobs", "3", "--batch-size", std::to_string(kBatchSize),
                                         "--record", record, std::string(dir / "set.txt")},
                                        out, err);
    ASSERT_GT(pid, 0);

    // Interrupt once the first batch is appended.
    const std::size_t firstBatch = kinds[0].record.size() + kinds[1].record.size();
    int status = 0;
    const pid_t ended = testing::WaitForFileSize(pid, record, firstBatch, status);
    ASSERT_EQ(ended, 0) << "vexa-cli ended before it was interrupted";
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(testing::ReadFile(err), "vexa-cli: interrupted\n");

    const auto lines = Lines(testing::ReadFile(out));
    ASSERT_GE(lines.size(), 1 + kBatchSize);
    const std::size_t reported = lines.size() - 1;
    EXPECT_LT(reported, static_cast<std::size_t>(kPuzzles)) << "the whole run went through";
    EXPECT_EQ(reported % kBatchSize, 0u) << "only whole batches";
    EXPECT_EQ(lines[0], "puzzle,givens,presses,levels,problem_level,outcome,solutions,overflow_row");
    std::string expectedRecord;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const Kind& kind = kinds[(n - 1) % kinds.size()];
        const auto fields = CsvFields(lines[n]);
        ASSERT_EQ(fields.size(), 8u) << lines[n];
        EXPECT_EQ(fields[0], std::to_string(n));
        EXPECT_EQ(fields[5], "solved") << lines[n];
        EXPECT_EQ(fields[6], std::to_string(kind.solutions)) << lines[n];
        expectedRecord += kind.record;
    }
    EXPECT_TRUE(testing::ReadFile(record) == expectedRecord) << "the record is not the puzzles' reported";
}

}  // namespace
}  // namespace vexa
