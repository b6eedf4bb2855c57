// Opening a path without ever waiting on it, and only if it is of the kinds
// asked for.
#include "record/file_opening.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "support/temp_dir.h"

namespace vexa {
namespace {

// Descriptors a case opens around the path (a FIFO's reader, a socket),
// closed when the case is done.
struct Surroundings {
    std::vector<int> fds;
    // Runs on every way out of the test body, including the early return for refused paths and a
    // failed ASSERT.
    ~Surroundings() {
        for (const int fd : fds) ::close(fd);
    }
};

using Prepare = std::function<std::string(const testing::TempDir& dir, Surroundings& around)>;

std::string RegularFile(const testing::TempDir& dir, Surroundings&) {
    testing::WriteFile(dir / "plain.txt", "text\n");
    return dir / "plain.txt";
}
std::string Missing(const testing::TempDir& dir, Surroundings&) { return dir / "missing.txt"; }
// The link's target is never made, so an open without O_CREAT follows the link and ends in ENOENT.
std::string DanglingLink(const testing::TempDir& dir, Surroundings&) {
    std::filesystem::create_symlink(dir / "gone.txt", dir / "dangling.txt");
    return dir / "dangling.txt";
}
std::string Folder(const testing::TempDir& dir, Surroundings&) {
    std::filesystem::create_directory(dir / "folder");
    return dir / "folder";
}
std::string NullDevice(const testing::TempDir&, Surroundings&) { return "/dev/null"; }
std::string Fifo(const testing::TempDir& dir, Surroundings&) {
    const std::string path = dir / "kaito.txt";
    ::mkfifo(path.c_str(), 0600);
    return path;
}
std::string FifoSomeoneReads(const testing::TempDir& dir, Surroundings& around) {
    const std::string path = Fifo(dir, around);
    // O_NONBLOCK lets the read end open before there is a writer; a plain open would wait here.
    // The descriptor stays in `around`, so the FIFO still has its reader when the path is opened
    // for writing.
    around.fds.push_back(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
    return path;
}
std::string Socket(const testing::TempDir& dir, Surroundings& around) {
    const std::string path = dir / "socket";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    around.fds.push_back(fd);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and at most size - 1 bytes are copied, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The length is tested first, so a path that was cut short is never bound under the wrong
    // name. With a 108-byte sun_path, 107 characters still fit.
    if (path.size() >= sizeof address.sun_path ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Marks the test as failed but carries on, since gtest's fatal macros cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no socket at " << path;
    }
    return path;
}

struct Case {
    const char* name;
    Prepare prepare;
    int flags;
    FileKinds kinds;
    // Otherwise the errno expected along with a result of -1.
    int error;  // 0: opened
};

// gtest finds this by argument-dependent lookup and prints the name instead of the raw bytes of
// the case.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

constexpr FileKinds kRegular = FileKinds::RegularOnly;
constexpr FileKinds kRecord = FileKinds::RegularDevicesAndPipes;
constexpr int kAppend = O_WRONLY | O_CREAT | O_APPEND;

// A plain non-blocking open would succeed on a folder or a FIFO opened for reading, so those
// refusals have to come from a check of the kind. FifoSomeoneReads appears with both kinds: the
// same FIFO opens as a record and gives EINVAL when only regular files are wanted.
const Case kCases[] = {
    {"RegularFileForReading", RegularFile, O_RDONLY, kRegular, 0},
    {"RegularFileForAppending", RegularFile, kAppend, kRecord, 0},
    {"MissingFileCreated", Missing, kAppend, kRecord, 0},
    {"MissingFileNotCreated", Missing, O_WRONLY, kRegular, ENOENT},
    {"DanglingLinkNotCreated", DanglingLink, O_WRONLY, kRegular, ENOENT},
    {"FolderForReading", Folder, O_RDONLY, kRegular, EISDIR},
    {"FolderAsRecord", Folder, kAppend, kRecord, EISDIR},
    {"NullDeviceAsRecord", NullDevice, kAppend, kRecord, 0},
    {"NullDeviceForReading", NullDevice, O_RDONLY, kRegular, EINVAL},
    {"FifoNobodyReadsAsRecord", Fifo, kAppend, kRecord, ENXIO},
    {"FifoNobodyWritesForReading", Fifo, O_RDONLY, kRegular, EINVAL},
    {"FifoSomeoneReadsAsRecord", FifoSomeoneReads, kAppend, kRecord, 0},
    {"FifoSomeoneReadsForWriting", FifoSomeoneReads, O_WRONLY, kRegular, EINVAL},
    {"SocketAsRecord", Socket, kAppend, kRecord, EINVAL},
};

class OpenWithoutWaitingTest : public ::testing::TestWithParam<Case> {};

// Each path is opened at once or refused at once; a descriptor returned
// waits again as usual, is not inherited by programs started later, and was
// opened for what was asked.
TEST_P(OpenWithoutWaitingTest, OpensAtOnceOrRefusesAtOnce) {
    const Case& c = GetParam();
    testing::TempDir dir;
    // Declared after `dir`, so it is destroyed first and the descriptors are closed before the
    // directory object goes.
    Surroundings around;
    const std::string path = c.prepare(dir, around);
    ::alarm(60);  // a wait for a reader or a writer ends the tests instead of hanging them
    // Keeps an errno left by the preparation from passing for the result of the call.
    errno = 0;
    const int fd = OpenWithoutWaiting(path.c_str(), c.flags, c.kinds);
    // Saved at once, because later calls may overwrite errno.
    const int error = errno;
    ::alarm(0);
    if (c.error != 0) {
        EXPECT_EQ(fd, -1);
        EXPECT_EQ(error, c.error) << std::strerror(error);
        return;
    }
    ASSERT_GE(fd, 0) << std::strerror(error);
    const int status = ::fcntl(fd, F_GETFL);
    // The access mode is a value under a mask, not a set of bits: O_RDONLY is 0 on Linux and could
    // not be tested with a plain &.
    EXPECT_EQ(status & O_ACCMODE, c.flags & O_ACCMODE);
    EXPECT_EQ(status & O_APPEND, c.flags & O_APPEND);
    EXPECT_EQ(status & O_NONBLOCK, 0) << "left non-blocking";
    // Close-on-exec belongs to the descriptor, so it is read with F_GETFD, not with the status
    // flags above.
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(fd);
    // For MissingFileCreated this shows that O_CREAT took effect.
    EXPECT_TRUE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Paths, OpenWithoutWaitingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // gtest needs unique test names of letters, digits and underscores,
                             // so a new case's name must keep to that.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexa
