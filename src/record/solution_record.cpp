#include "record/solution_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "record/file_opening.h"
#include "record/record_blocks.h"

namespace vexa {
namespace {

constexpr std::size_t kRowLineLength = 27;  // 9 fields of 2, 8 commas, line end

// Formats one row line; "%2d" for the usual single digit, snprintf for any
// other value so that the text is exactly what printf would give.
std::size_t FormatRowLine(const Board& board, int row, char* out, std::size_t capacity) {
    const Cell* cells = &board.cells[9 * row];
    bool allDigits = true;
    for (int c = 0; c < 9; ++c) allDigits = allDigits && cells[c].value >= 0 && cells[c].value <= 9;
    if (allDigits) {
        char* p = out;
        for (int c = 0; c < 9; ++c) {
            *p++ = ' ';
            *p++ = static_cast<char>('0' + cells[c].value);
            *p++ = c < 8 ? ',' : '\n';
        }
        return kRowLineLength;
    }
    const int written = std::snprintf(out, capacity, "%2d,%2d,%2d,%2d,%2d,%2d,%2d,%2d,%2d\n", cells[0].value,
                                      cells[1].value, cells[2].value, cells[3].value, cells[4].value,
                                      cells[5].value, cells[6].value, cells[7].value, cells[8].value);
    return written < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(written), capacity - 1);
}

// A second descriptor, for reading, on the file open as `fd`: opened through
// the process's own link to it, which leads to the file still when no path
// does (deleted, renamed or replaced). -1 where that cannot be done (the
// file may not be read, no /proc).
int OpenHeldForReading(int fd) {
    std::array<char, 32> link;
    std::snprintf(link.data(), link.size(), "/proc/self/fd/%d", fd);
    return ::open(link.data(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

SolutionRecord::~SolutionRecord() {
    if (m_fd >= 0) ::close(m_fd);
    if (m_fifoKept >= 0) ::close(m_fifoKept);
}

// As a stream opened with "w" would: created with mode 0666 less the umask
// if missing, else cut to length 0.
bool SolutionRecord::Empty() {
    const int fd =
        OpenWithoutWaiting(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, FileKinds::RegularDevicesAndPipes);
    if (fd < 0) return false;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
        if (m_fifoKept >= 0) ::close(m_fifoKept);
        m_fifoKept = fd;
    } else if (::close(fd) != 0) {
        return false;
    }
    m_size = 0;
    m_room.Forget();  // what was counted off the free space has just been freed
    return true;
}

// The same file operations as a stream opened with "a", without the
// stream's buffer allocation: open for appending, created with mode 0666
// less the umask if missing.
int SolutionRecord::OpenForAppending() const {
    return OpenWithoutWaiting(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                              FileKinds::RegularDevicesAndPipes);
}

bool SolutionRecord::Hold(int fd) {
    struct stat held {};
    if (::fstat(fd, &held) != 0) return false;
    m_fd = fd;
    m_heldIsRegular = S_ISREG(held.st_mode);
    m_device = held.st_dev;
    m_inode = held.st_ino;
    m_checkedLength = held.st_size;  // just opened at the path: checked
    m_uncheckedBlocks = 0;
    m_heldBlocks = 0;
    m_pollsSinceCheck = 0;
    return true;
}

bool SolutionRecord::Append(const Board& board) {
    // Room for nine lines of any 32-bit values, each within a 256-byte line.
    std::array<char, 9 * 256 + 1> block;
    std::size_t length = 0;
    for (int r = 0; r < 9; ++r) length += FormatRowLine(board, r, block.data() + length, 256);
    block[length++] = '\n';

    if (m_sink != nullptr) {
        if (!m_sink->Take(std::string_view(block.data(), length))) return false;
        m_size = std::max<std::int64_t>(m_size, 0) + static_cast<std::int64_t>(length);
        return true;
    }
    int fd = m_fd;
    if (fd < 0) {
        fd = OpenForAppending();
        if (fd < 0) return false;
        if (m_searching && !Hold(fd)) {
            ::close(fd);
            return false;
        }
    }
    BlocksInMemory text(std::string_view(block.data(), length));
    const BlockAppend appended = AppendWholeBlocks(fd, text);
    if (appended.kept == static_cast<std::int64_t>(length)) {
        // Appending leaves the file offset at the file's end: the length is
        // learnt once, then counted (from 0 on a pipe, which has none).
        if (m_size >= 0) {
            m_size += static_cast<std::int64_t>(length);
        } else {
            const off_t end = ::lseek(fd, 0, SEEK_CUR);
            m_size = end >= 0 ? end : static_cast<std::int64_t>(length);
        }
        if (m_searching) NoteSearchBlock(static_cast<std::int64_t>(length));
        if (fd == m_fd) {
            if (m_heldIsRegular) {
                ++m_uncheckedBlocks;
                m_room.Wrote(static_cast<std::int64_t>(length));
            }
            ++m_heldBlocks;
            return true;
        }
        return ::close(fd) == 0;
    }
    // The block did not fit: what of it was written has been cut off again,
    // so that the record never ends in half a solution.
    if (appended.length >= 0) m_size = appended.length;
    if (fd != m_fd) ::close(fd);
    return false;
}

bool SolutionRecord::RoomForBlock() {
    if (m_sink != nullptr) return m_sink->MayTake(kSolutionBlockBytes);
    if (!m_searching) return true;
    if (m_fd < 0) {
        // Opened here rather than by the Append that follows, to learn what
        // kind of file the record is. One that cannot be opened is Append's
        // to report.
        const int fd = OpenForAppending();
        if (fd < 0) return true;
        if (!Hold(fd)) {
            ::close(fd);
            return true;
        }
    }
    return !m_heldIsRegular || m_room.RoomFor(m_path, kSolutionBlockBytes);
}

void SolutionRecord::NoteSearchBlock(std::int64_t length) {
    if (m_searchRun.blocks == 0) m_searchRun.offset = m_size - length;
    ++m_searchRun.blocks;
}

void SolutionRecord::BeginSearch() {
    EndSearch();  // a search left open before
    m_searching = true;
    m_searchRun = RecordRun{};
}

std::int64_t SolutionRecord::CheckAtPoll() {
    if (m_fd < 0 || m_uncheckedBlocks == 0 || ++m_pollsSinceCheck < m_pollsPerCheck) return 0;
    return CheckPath();
}

std::int64_t SolutionRecord::EndSearch() {
    m_searching = false;
    if (m_fd < 0) return 0;
    std::int64_t lost = m_uncheckedBlocks > 0 ? CheckPath() : 0;
    if (m_fd >= 0) {
        // A file system that reports a failed write only at the close (NFS)
        // loses what this search put in the file.
        if (::close(m_fd) != 0) {
            lost += m_heldBlocks;
            m_searchRun = RecordRun{};
        }
        m_fd = -1;
    }
    return lost;
}

std::int64_t SolutionRecord::CheckPath() {
    m_pollsSinceCheck = 0;
    struct stat atPath {};
    struct stat held {};
    if (::fstat(m_fd, &held) != 0) held.st_size = m_checkedLength;
    if (::stat(m_path.c_str(), &atPath) == 0 && atPath.st_dev == m_device && atPath.st_ino == m_inode) {
        m_checkedLength = held.st_size;
        m_uncheckedBlocks = 0;
        return 0;
    }
    // Deleted, renamed or replaced: what was written since the last check is
    // in the held file only, which is open for writing only.
    const int from = OpenHeldForReading(m_fd);
    const off_t begin = m_checkedLength;
    const off_t end = held.st_size;
    const std::int64_t unchecked = m_uncheckedBlocks;
    ::close(m_fd);
    m_fd = -1;
    const int to = OpenForAppending();
    m_room.Forget();  // the file now at the path may be on another file system
    std::int64_t lost = unchecked;
    if (to >= 0 && Hold(to)) {
        const off_t toLength = m_checkedLength;
        const MovedBlocks moved = from >= 0 ? MoveWholeBlocks(from, begin, end, to) : MovedBlocks{};
        m_size = toLength + moved.bytes;
        m_checkedLength = m_size;
        m_heldBlocks = moved.blocks;
        lost = std::max<std::int64_t>(0, unchecked - moved.blocks);
        // Only the moved blocks are at the path now.
        m_searchRun = moved.blocks > 0 ? RecordRun{toLength, moved.blocks} : RecordRun{};
    } else {
        // Nothing of the unchecked blocks reached the path: the record is as
        // long as it was when last found there.
        if (to >= 0) ::close(to);
        m_searchRun = RecordRun{};
        m_size = begin;
        m_uncheckedBlocks = 0;
        m_heldBlocks = 0;
    }
    if (from >= 0) ::close(from);
    return lost;
}

}  // namespace vexa
