#include "record/solution_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <utility>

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

// The longest block: nine lines of any 32-bit values, each within 256
// bytes, and the empty line.
constexpr std::size_t kLongestBlock = 9 * 256 + 1;

// Formats the block of the board's values at `out`, which has room for
// kLongestBlock bytes; returns its length.
std::size_t FormatBlock(const Board& board, char* out) {
    std::size_t length = 0;
    for (int r = 0; r < 9; ++r) length += FormatRowLine(board, r, out + length, 256);
    out[length++] = '\n';
    return length;
}

// Who writes a record's buffer: nobody, the record's own thread, or a
// signal handler, which then ends the program.
enum Writer : int { kNobody = 0, kThread = 1, kHandler = 2 };

// The record whose buffer a signal handler writes. One at a time: a search
// takes it at its first buffered block and gives it back at its end; a
// search that finds it taken writes each block straight to the file.
std::atomic<SolutionRecord*> g_bufferedRecord{nullptr};
static_assert(std::atomic<SolutionRecord*>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free);

// Takes g_bufferedRecord for `record`, or finds it held by it already.
bool TakeBufferSlot(SolutionRecord* record) {
    SolutionRecord* holder = nullptr;
    return g_bufferedRecord.compare_exchange_strong(holder, record) || holder == record;
}

void GiveBackBufferSlot(SolutionRecord* record) { g_bufferedRecord.compare_exchange_strong(record, nullptr); }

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
    if (m_fd >= 0) {
        WriteBuffer();
        ::close(m_fd);
    }
    GiveBackBufferSlot(this);
    if (m_fifoKept >= 0) ::close(m_fifoKept);
}

void SolutionRecord::SetBuffered(bool on) {
    // Not cleared: a page of it is touched only when blocks reach it.
    if (on && m_buffer == nullptr) m_buffer = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    if (!on && m_bufferedBlocks == 0) m_buffer.reset();
}

// As a stream opened with "w" would: created with mode 0666 less the umask
// if missing, else cut to length 0.
bool SolutionRecord::Empty() {
    CloseKeptFile();  // what it held is cut off now anyway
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

bool SolutionRecord::OpenAndHold() {
    const int fd = OpenForAppending();
    if (fd < 0) return false;
    if (Hold(fd)) return true;
    ::close(fd);
    return false;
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
    if (m_sink == nullptr && m_searching && m_buffer != nullptr && TakeBufferSlot(this)) return Buffer(board);
    std::array<char, kLongestBlock> block;
    const std::size_t length = FormatBlock(board, block.data());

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

bool SolutionRecord::Buffer(const Board& board) {
    if (m_fd < 0 && !OpenAndHold()) return false;
    std::size_t used = m_bufferedBytes.load(std::memory_order_relaxed);
    if (kBufferBytes - used < kLongestBlock) {
        m_lostInWrites += WriteBuffer();
        used = 0;
    }
    const std::size_t length = FormatBlock(board, m_buffer.get() + used);
    if (m_size < 0) {
        // Learnt once, then counted (from 0 on a pipe, which has no length).
        const off_t end = ::lseek(m_fd, 0, SEEK_END);
        m_size = end >= 0 ? end : 0;
    }
    m_size += static_cast<std::int64_t>(length);
    // Only now is the block whole, for a signal handler to write.
    m_bufferedBytes.store(used + length, std::memory_order_release);
    ++m_bufferedBlocks;
    NoteSearchBlock(static_cast<std::int64_t>(length));
    if (m_heldIsRegular) m_room.Wrote(static_cast<std::int64_t>(length));
    return true;
}

std::int64_t SolutionRecord::WriteBuffer() {
    m_bufferTimed = false;
    const std::size_t bytes = m_bufferedBytes.load(std::memory_order_relaxed);
    if (bytes == 0) return 0;
    // A signal handler that has taken the buffer ends the program once it
    // has written it: this thread waits for that.
    for (int writer = kNobody; !m_writer.compare_exchange_strong(writer, kThread); writer = kNobody)
        ::pause();
    const std::string_view text(m_buffer.get(), bytes);
    BlocksInMemory pieces(text);
    const BlockAppend appended = AppendWholeBlocks(m_fd, pieces);
    std::int64_t kept = m_bufferedBlocks;
    if (appended.kept != static_cast<std::int64_t>(bytes)) {
        // The blocks that went in whole; the file was cut back after them
        // where it could be. The others are lost, and no longer in the run.
        kept = CountBlocks(text.substr(0, static_cast<std::size_t>(appended.wholeBytes)));
        m_size = appended.length >= 0 ? appended.length
                                      : m_size - static_cast<std::int64_t>(bytes) + appended.wholeBytes;
        m_searchRun.blocks -= m_bufferedBlocks - kept;
        if (m_searchRun.blocks <= 0) m_searchRun = RecordRun{};
    }
    const std::int64_t lost = m_bufferedBlocks - kept;
    if (m_heldIsRegular) m_uncheckedBlocks += kept;
    m_heldBlocks += kept;
    m_bufferedBlocks = 0;
    m_bufferedBytes.store(0, std::memory_order_release);
    m_writer.store(kNobody);
    // A handler came while the blocks were being written and left the end
    // of the program to this thread.
    if (const int signal = m_signalAfterWrite.exchange(0); signal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return lost;
}

bool SolutionRecord::WriteBufferOnSignal(int signal) {
    SolutionRecord* record = g_bufferedRecord.load();
    if (record == nullptr) return true;
    int writer = kNobody;
    if (!record->m_writer.compare_exchange_strong(writer, kHandler)) {
        // Another handler has the buffer and ends the program.
        if (writer == kHandler) return false;
        // The thread is writing the buffer: it ends the program when done,
        // unless it was done before it could see the signal.
        record->m_signalAfterWrite.store(signal);
        writer = kNobody;
        if (!record->m_writer.compare_exchange_strong(writer, kHandler)) return false;
    }
    const std::size_t bytes = record->m_bufferedBytes.load(std::memory_order_acquire);
    const int fd = record->m_fd;
    if (bytes > 0 && fd >= 0) {
        BlocksInMemory pieces(std::string_view(record->m_buffer.get(), bytes));
        AppendWholeBlocks(fd, pieces);
    }
    return true;
}

bool SolutionRecord::RoomForBlock() {
    if (m_sink != nullptr) return m_sink->MayTake(kSolutionBlockBytes);
    if (!m_searching) return true;
    if (m_fd < 0) {
        // Opened here rather than by the Append that follows, to learn what
        // kind of file the record is. One that cannot be opened is Append's
        // to report.
        if (!OpenAndHold()) return true;
    }
    // The blocks in the buffer count as written when the disk is measured.
    return !m_heldIsRegular ||
           m_room.RoomFor(m_path, kSolutionBlockBytes,
                          static_cast<std::int64_t>(m_bufferedBytes.load(std::memory_order_relaxed)));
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

std::int64_t SolutionRecord::CloseKeptFile() {
    if (m_searching || m_fd < 0) return 0;
    // Blocks left by deferred ends.
    std::int64_t lost = WriteBuffer();
    GiveBackBufferSlot(this);
    // A file system that reports a failed write only at the close (NFS)
    // loses what went into the file since it was opened.
    lost += ::close(m_fd) == 0 ? 0 : m_heldBlocks;
    m_fd = -1;
    return lost;
}

std::int64_t SolutionRecord::WriteDeferred() {
    if (m_searching || m_fd < 0) return 0;
    std::int64_t lost = std::exchange(m_lostInWrites, 0) + WriteBuffer();
    GiveBackBufferSlot(this);
    return lost + (m_uncheckedBlocks > 0 ? CheckPath() : 0);
}

RecordEnd SolutionRecord::MarkEnd() const {
    struct stat held {};
    if (m_searching || m_fd < 0 || !m_heldIsRegular || m_bufferedBlocks > 0 || m_uncheckedBlocks > 0 ||
        ::fstat(m_fd, &held) != 0) {
        return RecordEnd{};
    }
    return RecordEnd{true, m_device, m_inode, held.st_size};
}

bool SolutionRecord::CutBackTo(const RecordEnd& end) {
    if (!end.regularFile || m_searching || m_fd < 0 || m_bufferedBlocks > 0 || m_device != end.device ||
        m_inode != end.inode || !CutRecordBackTo(m_path, end)) {
        return false;
    }
    // The blocks cut off no longer count as written since the file was
    // opened (a search's blocks are all kSolutionBlockBytes long).
    const std::int64_t cutOff = std::max<std::int64_t>(0, m_size - end.size);
    m_heldBlocks = std::max<std::int64_t>(0, m_heldBlocks - cutOff / kSolutionBlockBytes);
    m_size = end.size;
    m_checkedLength = end.size;
    m_uncheckedBlocks = 0;
    m_lostInWrites = 0;
    m_searchRun = RecordRun{};
    m_room.Forget();  // the cut freed what was counted off the free space
    return true;
}

std::int64_t SolutionRecord::CheckAtPoll(std::chrono::steady_clock::time_point now) {
    std::int64_t lost = std::exchange(m_lostInWrites, 0);
    if (m_bufferedBlocks > 0) {
        if (!m_bufferTimed) {
            m_bufferedSince = now;
            m_bufferTimed = true;
        }
        if (now - m_bufferedSince >= m_bufferTime) lost += WriteBuffer();
    }
    if (m_fd < 0 || m_uncheckedBlocks == 0 || ++m_pollsSinceCheck < m_pollsPerCheck) return lost;
    return lost + CheckPath();
}

std::int64_t SolutionRecord::EndSearch() {
    if (!m_searching) return 0;
    m_searching = false;
    std::int64_t lost = std::exchange(m_lostInWrites, 0);
    if (m_fd < 0) {
        GiveBackBufferSlot(this);
        return lost;
    }
    // The blocks wait for the next search's, the buffer's slot kept, so
    // that a signal that ends the program still writes them.
    if (m_endsDeferred && m_keptOpen && m_heldIsRegular && m_sink == nullptr) return lost;
    lost += WriteBuffer();
    GiveBackBufferSlot(this);
    lost += m_uncheckedBlocks > 0 ? CheckPath() : 0;
    if (m_fd >= 0 && !m_keptOpen) {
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
    // The blocks in the buffer go into the held file first, to be moved with
    // the others.
    std::int64_t lostInBuffer = 0;
    if (m_bufferedBlocks > 0) {
        lostInBuffer = WriteBuffer();
        if (::fstat(m_fd, &held) != 0) held.st_size = m_checkedLength;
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
    std::int64_t lost = lostInBuffer + unchecked;
    if (to >= 0 && Hold(to)) {
        const off_t toLength = m_checkedLength;
        const MovedBlocks moved = from >= 0 ? MoveWholeBlocks(from, begin, end, to) : MovedBlocks{};
        m_size = toLength + moved.bytes;
        m_checkedLength = m_size;
        m_heldBlocks = moved.blocks;
        lost = lostInBuffer + std::max<std::int64_t>(0, unchecked - moved.blocks);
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
