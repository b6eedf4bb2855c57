// The dialog with a solution record "kaito.txt" that is a FIFO another
// program reads: every block of a search reaches the reader, and a reader
// that goes away in the middle of a search is a reported loss, not the end
// of the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "dialog_fixture.h"
#include "presentation/box_text.h"
#include "presentation/message_texts.h"
#include "support/boards.h"

namespace vexa::testing {
namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Reads a FIFO on a thread of its own while the dialog writes it, as
// another program would: everything until Stop, or only its first
// `leaveAfter` bytes, and then it goes away.
//
// A dialog that read its own FIFO would wait for ever, once the FIFO was
// full, after such a reader went away. So a reader that went away comes
// back after ten seconds and reads on until Stop: a regression fails on
// what the dialog showed instead of hanging the tests.
class FifoReader {
   public:
    FifoReader(const QString& path, std::size_t leaveAfter = std::string::npos)
        : m_path(QFile::encodeName(path).toStdString()), m_leaveAfter(leaveAfter) {
        m_fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread = std::thread([this] { Run(); });
    }
    ~FifoReader() { Stop(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool open() const { return m_fd >= 0; }
    // Ends the reading; what was read before the reader went away, or all
    // that was written.
    std::string Stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        return m_text;
    }

   private:
    void Run() {
        ReadUntil([this] { return m_stop.load() || m_text.size() >= m_leaveAfter; }, m_fd, &m_text);
        if (m_fd >= 0) ::close(m_fd);
        if (m_leaveAfter == std::string::npos) return;
        const auto comeBack = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_stop && std::chrono::steady_clock::now() < comeBack) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (m_stop) return;
        const int again = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ReadUntil([this] { return m_stop.load(); }, again, nullptr);
        if (again >= 0) ::close(again);
    }
    // Reads `fd` into `text` (or drops what it reads) until `done`; once
    // done, what is there already is still read when all is kept.
    template <typename Done>
    void ReadUntil(Done done, int fd, std::string* text) {
        char buffer[4096];
        for (;;) {
            const bool ending = done();
            std::size_t want = sizeof buffer;
            if (text != nullptr && m_leaveAfter != std::string::npos)
                want = std::min(want, m_leaveAfter - text->size());
            const ssize_t got = want > 0 && fd >= 0 ? ::read(fd, buffer, want) : -1;
            if (got > 0) {
                if (text != nullptr) text->append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (ending) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string m_path;
    std::size_t m_leaveAfter;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::string m_text;
    std::thread m_thread;
};

class RecordPipeTest : public DialogTest {
   protected:
    // "kaito.txt" is a FIFO from the dialog's start on.
    void MakeRecordAFifo() {
        ASSERT_TRUE(QFile::remove(Path("kaito.txt")));
        ASSERT_EQ(mkfifo(QFile::encodeName(Path("kaito.txt")).constData(), 0600), 0);
    }

    // Presses on the puzzle with 997 solutions until its search has run:
    // a record of 243 kB, far more than a pipe holds unread.
    void SearchManySolutions() {
        TypePuzzle(kManySolutionsPuzzle);
        for (int press = 0; press < 81 && SolveLevel().text() != "3"; ++press) Click(dialog->analyseButton());
        ASSERT_EQ(SolveLevel().text(), "3");
        ASSERT_EQ(dialog->engine().search().lastOutcome().solutions, kManySolutionsCount);
    }

    // The blocks of the last solution, as the grid shows it.
    std::string LastBlockShown() const {
        std::string grid;
        for (int k = 0; k < 81; ++k) grid += Cell(k).text().toStdString();
        return RecordBlock(grid);
    }
};

// Every block reaches the reader, in order, while the search goes on.
TEST_F(RecordPipeTest, AReaderGetsEveryBlockOfTheSearch) {
    ASSERT_NO_FATAL_FAILURE(MakeRecordAFifo());
    FifoReader reader(Path("kaito.txt"));
    ASSERT_TRUE(reader.open());
    ASSERT_NO_FATAL_FAILURE(StartDialogAgain());
    ASSERT_NO_FATAL_FAILURE(SearchManySolutions());
    const std::string received = reader.Stop();

    EXPECT_EQ(user.TakeMessages(),
              (QStringList{Utf8(msg::kVeryHard), Utf8(msg::kFinalProgram), Utf8(msg::kDone)}));
    ASSERT_EQ(received.size(), kManySolutionsCount * kRecordBlockBytes);
    EXPECT_EQ(received.substr(received.size() - kRecordBlockBytes), LastBlockShown());
}

// The reader goes away after its first 4 kB, in the middle of the search:
// the solutions from there on are reported as not recorded, the search
// runs to its end and the dialog stays. Before, the dialog was its own
// reader and waited for ever once the FIFO was full; and a write to a pipe
// nobody reads would have ended the program by SIGPIPE.
TEST_F(RecordPipeTest, AReaderThatGoesAwayIsAReportedLoss) {
    ASSERT_NO_FATAL_FAILURE(MakeRecordAFifo());
    FifoReader reader(Path("kaito.txt"), 4096);
    ASSERT_TRUE(reader.open());
    ASSERT_NO_FATAL_FAILURE(StartDialogAgain());
    ASSERT_NO_FATAL_FAILURE(SearchManySolutions());
    EXPECT_EQ(reader.Stop().size(), 4096u);

    const std::int64_t unrecorded = dialog->engine().search().lastOutcome().unrecorded;
    EXPECT_GT(unrecorded, 0);
    EXPECT_EQ(
        user.TakeMessages(),
        (QStringList{Utf8(msg::kVeryHard), Utf8(msg::kFinalProgram), Utf8(msg::kRecordOpenFailed),
                     Utf8(FormatMessage(msg::kUnrecordedSolutions, unrecorded).view()), Utf8(msg::kDone)}));
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace vexa::testing
