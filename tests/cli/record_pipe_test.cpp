// vexa-cli with a solution record that is no plain file: a FIFO that nobody
// reads is refused at once, as a folder is; a pipe that is read takes every
// block, with one job or several; a reader that goes away ends the run in a
// reported loss, never in exit status 0; /dev/null and /dev/stdout work.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "cli/run_cli.h"
#include "presentation/message_texts.h"
#include "support/boards.h"

namespace vexa {
namespace {

using testing::Lines;

// A run ends within this or counts as hung: it is killed and the test
// fails instead of waiting for ever. A bound on hangs, not a measure of
// speed: every run here takes well under a second.
constexpr auto kPatience = std::chrono::minutes(2);

// A run of vexa-cli in a child process.
class CliProcess {
   public:
    // Starts vexa-cli in `dir` with `args`: standard input from /dev/null,
    // standard output into `outPath` (opened by the child, as a shell's
    // redirection is, so a FIFO there waits for its reader) and standard
    // error into dir/.stderr, in the Japanese of a desktop without language
    // variables. With `ignorePipeSignal`, SIGPIPE is ignored, as by a parent
    // that ignores it; else it has its default action.
    CliProcess(const testing::TempDir& dir, std::vector<std::string> args, const std::string& outPath,
               bool ignorePipeSignal = false)
        : m_errPath(dir / ".stderr") {
        std::string program = VEXA_CLI_PATH;
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string folder = dir.path().string();
        m_pid = ::fork();
        if (m_pid != 0) return;
        ::signal(SIGPIPE, ignorePipeSignal ? SIG_IGN : SIG_DFL);
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(name);
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::chdir(folder.c_str()) != 0 || in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 ||
            ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
            ::_exit(120);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(121);
    }
    ~CliProcess() {
        if (!m_ended) Wait();
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // Whether it has ended; after that, status() is waitpid's status.
    bool Ended() {
        if (!m_ended && m_pid > 0 && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid) m_ended = true;
        return m_ended || m_pid <= 0;
    }
    // Waits for the end; false when it hung and was killed.
    bool Wait() {
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        while (!Ended()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &m_status, 0);
                m_ended = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return m_pid > 0;
    }
    // The exit status, or -1 when a signal ended it.
    int exitCode() const { return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1; }
    int signal() const { return WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0; }
    std::string err() const { return testing::ReadFile(m_errPath); }

   private:
    std::string m_errPath;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_ended = false;
};

// Reads what `fd` (opened with O_NONBLOCK) has, while `run` goes on, until
// `enough` bytes are in or the run has ended and the pipe is empty; a run
// that outlasts kPatience is left to CliProcess::Wait.
std::string ReadWhileRunning(int fd, CliProcess& run, std::size_t enough = std::string::npos) {
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    std::string text;
    char buffer[4096];
    while (text.size() < enough) {
        ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, enough - text.size()));
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno != EAGAIN) break;
        // Nothing there: the end once the run is over and nothing is left.
        if (run.Ended() || std::chrono::steady_clock::now() > giveUp) {
            while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
                text.append(buffer, static_cast<std::size_t>(got));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return text;
}

std::vector<std::string> JobsArgs(const char* jobs) {
    if (std::string(jobs) == "1") return {};
    return {"--jobs", jobs, "--batch-size", "1"};
}

struct RecordPipeTest : ::testing::Test {
    testing::TempDir dir;

    // Two searches, the first with 997 solutions: a record of 243 kB, far
    // more than a pipe holds unread.
    void SetUp() override {
        testing::WriteFile(dir / "p.txt", std::string(testing::kManySolutionsPuzzle) + "\n" +
                                              testing::TwoSolutionPuzzle() + "\n");
    }

    // A run of the same puzzles into a plain file: what a record should get.
    struct Plain {
        std::string out, record;
    };
    Plain PlainRun(const std::vector<std::string>& args) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--record", "plain.txt", "p.txt"});
        CliProcess run(dir, all, dir / "plain.out");
        EXPECT_TRUE(run.Wait());
        EXPECT_EQ(run.exitCode(), 0) << run.err();
        return {testing::ReadFile(dir / "plain.out"), testing::ReadFile(dir / "plain.txt")};
    }

    std::string MakeFifo(const std::string& name) {
        const std::string path = dir / name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
};

// A FIFO that nobody reads, as the default record "kaito.txt" or named by
// --record, gives exactly what a folder there gives: the record cannot be
// opened, every puzzle is still analysed, the lost solutions are counted,
// exit status 3. Before, both programs waited in open for a reader.
TEST_F(RecordPipeTest, AFifoNobodyReadsIsRefusedAsAFolderIs) {
    testing::WriteFile(dir / "two.txt", testing::TwoSolutionPuzzle() + "\n");
    const std::string failed(msg::kRecordOpenFailed);
    for (const char* jobs : {"1", "2"}) {
        for (const std::string record : {"kaito.txt", "r.fifo"}) {
            SCOPED_TRACE(std::string("--jobs ") + jobs + ", record " + record);
            std::vector<std::string> args = JobsArgs(jobs);
            args.push_back("--csv");
            if (record != "kaito.txt") args.insert(args.end(), {"--record", record});
            args.push_back("two.txt");

            std::filesystem::create_directory(dir / record);
            CliProcess folderRun(dir, args, dir / "folder.out");
            ASSERT_TRUE(folderRun.Wait());
            std::filesystem::remove(dir / record);
            EXPECT_EQ(folderRun.exitCode(), 3);
            EXPECT_EQ(Lines(folderRun.err()),
                      (std::vector<std::string>{record + ": " + failed,
                                                record + ": 2 solutions could not be recorded"}));

            MakeFifo(record);
            CliProcess fifoRun(dir, args, dir / "fifo.out");
            EXPECT_TRUE(fifoRun.Wait()) << "waited for a reader";
            std::filesystem::remove(dir / record);
            EXPECT_EQ(fifoRun.exitCode(), folderRun.exitCode());
            EXPECT_EQ(fifoRun.err(), folderRun.err());
            EXPECT_EQ(testing::ReadFile(dir / "fifo.out"), testing::ReadFile(dir / "folder.out"));
        }
    }
}

// A FIFO read to its end, as `cat r.fifo` reads it, gets the whole record of
// the run: both searches, every block, in order, the input ending only with
// the run. Before, emptying the record already ended the reader's input,
// and the run then wrote into a pipe it read itself, until that was full.
TEST_F(RecordPipeTest, AFifoReadToItsEndGetsEveryBlock) {
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        std::vector<std::string> args = JobsArgs(jobs);
        args.push_back("--csv");
        const Plain plain = PlainRun(args);
        ASSERT_EQ(plain.record.size(), (testing::kManySolutionsCount + 2) * testing::kRecordBlockBytes);

        const std::string fifo = MakeFifo("r.fifo");
        // Held open while the run starts, so that a reader is there from
        // its first open on, whenever the reading process gets to its own.
        const int standby = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(standby, 0);
        const std::string received = dir / "received.txt";
        const pid_t reader = ::fork();
        if (reader == 0) {
            const int in = ::open(fifo.c_str(), O_RDONLY);
            std::string text;
            char buffer[4096];
            ssize_t got = 0;
            while (in >= 0 && (got = ::read(in, buffer, sizeof buffer)) > 0)
                text.append(buffer, static_cast<std::size_t>(got));
            testing::WriteFile(received, text);
            ::_exit(0);
        }
        ASSERT_GT(reader, 0);
        std::vector<std::string> fifoArgs = args;
        fifoArgs.insert(fifoArgs.end(), {"--record", "r.fifo", "p.txt"});
        CliProcess run(dir, fifoArgs, dir / "fifo.out");
        const bool ended = run.Wait();
        ::close(standby);
        if (!ended) ::kill(reader, SIGKILL);  // still waiting for the end of its input
        ASSERT_EQ(::waitpid(reader, nullptr, 0), reader);
        ASSERT_TRUE(ended) << "hung";
        EXPECT_EQ(run.exitCode(), 0) << run.err();
        EXPECT_EQ(run.err(), "");
        EXPECT_EQ(testing::ReadFile(dir / "fifo.out"), plain.out);
        EXPECT_EQ(testing::ReadFile(received), plain.record);
        std::filesystem::remove(fifo);
    }
}

// The reader of the record goes away after its first 4 kB. With SIGPIPE at
// its default action the run ends by it, as `vexa-cli | head` does, also
// with --record /dev/stdout; with SIGPIPE ignored, each solution from there
// on is counted as not recorded and the run exits with 3. Never exit 0 with
// solutions gone, and never a wait for ever: before, the run read its own
// FIFO and waited, once that was full, for room that never came.
TEST_F(RecordPipeTest, AReaderThatGoesAwayIsNeverAnExitZero) {
    for (const char* jobs : {"1", "2"}) {
        for (const std::string record : {"r.fifo", "/dev/stdout"}) {
            for (const bool ignorePipeSignal : {false, true}) {
                // Standard output going away too is a failed output, status 1.
                if (record == "/dev/stdout" && ignorePipeSignal) continue;
                SCOPED_TRACE(std::string("--jobs ") + jobs + ", record " + record +
                             (ignorePipeSignal ? ", SIGPIPE ignored" : ""));
                const std::string fifo = MakeFifo("r.fifo");
                const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                ASSERT_GE(reader, 0);
                std::vector<std::string> args = JobsArgs(jobs);
                args.insert(args.end(), {"--csv", "--record", record, "p.txt"});
                CliProcess run(dir, args, record == "r.fifo" ? dir / "out.csv" : fifo, ignorePipeSignal);
                EXPECT_EQ(ReadWhileRunning(reader, run, 4096).size(), 4096u);
                ::close(reader);
                ASSERT_TRUE(run.Wait()) << "hung";
                if (ignorePipeSignal) {
                    EXPECT_EQ(run.exitCode(), 3);
                    EXPECT_NE(run.err().find("r.fifo: "), std::string::npos) << run.err();
                    EXPECT_NE(run.err().find(" solutions could not be recorded\n"), std::string::npos)
                        << run.err();
                } else {
                    EXPECT_EQ(run.signal(), SIGPIPE) << "exit status " << run.exitCode() << ": " << run.err();
                }
                std::filesystem::remove(fifo);
            }
        }
    }
}

// Several jobs append a batch's blocks in large writes. The reader of a
// FIFO of one page goes away after three pages: the write stops inside a
// block (a page is no whole number of blocks), and a pipe cannot be cut
// back. The run says the record ends in part of a block, and exits with 3.
TEST_F(RecordPipeTest, ARecordLeftEndingInPartOfABlockIsReported) {
    const std::string fifo = MakeFifo("r.fifo");
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int page = ::fcntl(reader, F_SETPIPE_SZ, 1);  // the least a pipe holds: one page
    ASSERT_GT(page, 0);
    ASSERT_NE(page % static_cast<int>(testing::kRecordBlockBytes), 0);
    CliProcess run(dir, {"--jobs", "2", "--csv", "--record", "r.fifo", "p.txt"}, dir / "out.csv", true);
    const std::string received = ReadWhileRunning(reader, run, 3 * static_cast<std::size_t>(page));
    ::close(reader);
    ASSERT_TRUE(run.Wait()) << "hung";
    EXPECT_EQ(received.size(), 3u * static_cast<std::size_t>(page));
    EXPECT_EQ(run.exitCode(), 3);
    const std::vector<std::string> err = Lines(run.err());
    ASSERT_EQ(err.size(), 2u) << run.err();
    EXPECT_EQ(err[0].rfind("r.fifo: ", 0), 0u) << err[0];
    EXPECT_NE(err[0].find(" solutions could not be recorded"), std::string::npos) << err[0];
    EXPECT_EQ(err[1], "r.fifo: the record ends in part of a block");
}

// /dev/null takes every block and keeps none; /dev/stdout, a pipe here,
// gets every block as it is found, and then the report.
TEST_F(RecordPipeTest, DevNullAndDevStdoutTakeTheRecord) {
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        std::vector<std::string> args = JobsArgs(jobs);
        args.push_back("--csv");
        const Plain plain = PlainRun(args);

        std::vector<std::string> nullArgs = args;
        nullArgs.insert(nullArgs.end(), {"--record", "/dev/null", "p.txt"});
        CliProcess toNull(dir, nullArgs, dir / "null.out");
        ASSERT_TRUE(toNull.Wait());
        EXPECT_EQ(toNull.exitCode(), 0) << toNull.err();
        EXPECT_EQ(testing::ReadFile(dir / "null.out"), plain.out);

        const std::string fifo = MakeFifo("out.fifo");
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        std::vector<std::string> stdoutArgs = args;
        stdoutArgs.insert(stdoutArgs.end(), {"--record", "/dev/stdout", "p.txt"});
        CliProcess toStdout(dir, stdoutArgs, fifo);
        const std::string out = ReadWhileRunning(reader, toStdout);
        ::close(reader);
        ASSERT_TRUE(toStdout.Wait());
        EXPECT_EQ(toStdout.exitCode(), 0) << toStdout.err();
        EXPECT_EQ(out, plain.record + plain.out);
        std::filesystem::remove(fifo);
    }
}

}  // namespace
}  // namespace vexa
