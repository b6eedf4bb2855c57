#include "cli/record_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "record/file_opening.h"
#include "record/record_blocks.h"

namespace vexa::cli {
namespace {

// Finds where blocks end in a stream of record text. A block is nine
// non-empty row lines and an empty line, so each block ends with the only
// "\n\n" in it.
class BlockEnds {
   public:
    // Takes the next `length` bytes, which start at `offset` in the stream.
    void Scan(const char* bytes, std::size_t length, std::int64_t offset) {
        for (std::size_t i = 0; i < length; ++i) {
            if (bytes[i] == '\n' && m_last == '\n') {
                ++m_count;
                m_lastEnd = offset + static_cast<std::int64_t>(i) + 1;
            }
            m_last = bytes[i];
        }
    }
    std::int64_t count() const { return m_count; }
    // The offset just past the last whole block seen; 0 before the first.
    std::int64_t lastEnd() const { return m_lastEnd; }

   private:
    char m_last = '\0';
    std::int64_t m_count = 0;
    std::int64_t m_lastEnd = 0;
};

using Chunk = std::array<char, 1 << 16>;

// The bytes up to the end of the last block that ends among `length`; all of
// them when none does (a block longer than a chunk cannot be written whole
// in any case).
std::size_t WholeBlocksLength(const char* bytes, std::size_t length) {
    for (std::size_t end = length; end >= 2; --end) {
        if (bytes[end - 1] == '\n' && bytes[end - 2] == '\n') return end;
    }
    return length;
}

// Reads bytes from..end of the file into `blocks`; false on a read error.
bool ScanRange(int fd, std::int64_t from, std::int64_t end, Chunk& chunk, BlockEnds& blocks) {
    while (from < end) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(end - from, chunk.size()));
        const ssize_t got = ::pread(fd, chunk.data(), want, from);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        blocks.Scan(chunk.data(), static_cast<std::size_t>(got), from);
        from += got;
    }
    return true;
}

// Opens the record for appending as the engine does.
int OpenRecord(const std::string& recordPath) {
    return OpenWithoutWaiting(recordPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                              FileKinds::RegularDevicesAndPipes);
}

// Cuts the record, open as `fd` and `before` bytes long before the append,
// back to its first `kept` appended bytes, when more went in; false when
// that cannot be done (a pipe or a device has no length to cut).
bool CutBack(int fd, off_t before, std::int64_t kept, std::int64_t written) {
    if (written <= kept) return true;
    return before >= 0 && ::ftruncate(fd, before + static_cast<off_t>(kept)) == 0;
}

}  // namespace

AppendedBlocks AppendRecordBlocks(int blocksFd, std::int64_t from, std::int64_t end,
                                  const std::string& recordPath) {
    if (end <= from) return {};
    Chunk chunk;
    // Counts the blocks from `start` on, for what cannot be appended.
    const auto blocksIn = [&](std::int64_t start) {
        BlockEnds rest;
        ScanRange(blocksFd, start, end, chunk, rest);
        return rest.count();
    };

    const int fd = OpenRecord(recordPath);
    if (fd < 0) return {blocksIn(from)};
    const off_t before = ::lseek(fd, 0, SEEK_END);
    // Offsets below are in the file of blocks.
    BlockEnds written;
    std::int64_t done = from;
    while (done < end) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(end - done, chunk.size()));
        const ssize_t got = ::pread(blocksFd, chunk.data(), want, done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // Each write ends at the end of a block, as the engine's do, so that
        // a process killed between two writes leaves whole blocks; the rest
        // of the chunk is read again with the next one.
        const auto length = WholeBlocksLength(chunk.data(), static_cast<std::size_t>(got));
        const std::size_t out = WriteAll(fd, chunk.data(), length);
        written.Scan(chunk.data(), out, done);
        done += static_cast<std::int64_t>(out);
        if (out < length) break;
    }
    if (done == end) return {::close(fd) == 0 ? 0 : written.count(), end - from};
    // Stopped part way: keep the whole blocks written, count the rest. If
    // the cut fails, the record ends in part of a block.
    const std::int64_t kept = written.count() > 0 ? written.lastEnd() : from;
    const bool cut = CutBack(fd, before, kept - from, done - from);
    ::close(fd);
    return {blocksIn(kept), (cut ? kept : done) - from, !cut};
}

AppendedBlocks AppendRecordBlocks(std::string_view blocks, const std::string& recordPath) {
    if (blocks.empty()) return {};
    const auto blocksIn = [](std::string_view text) {
        BlockEnds ends;
        ends.Scan(text.data(), text.size(), 0);
        return ends.count();
    };
    const int fd = OpenRecord(recordPath);
    if (fd < 0) return {blocksIn(blocks)};
    const off_t before = ::lseek(fd, 0, SEEK_END);
    const std::size_t out = WriteAll(fd, blocks.data(), blocks.size());
    const auto length = static_cast<std::int64_t>(blocks.size());
    if (out == blocks.size()) return {::close(fd) == 0 ? 0 : blocksIn(blocks), length};
    // Stopped part way: keep the whole blocks written, count the rest, as
    // above.
    BlockEnds written;
    written.Scan(blocks.data(), out, 0);
    const std::int64_t kept = written.lastEnd();
    const bool cut = CutBack(fd, before, kept, static_cast<std::int64_t>(out));
    ::close(fd);
    return {blocksIn(blocks.substr(static_cast<std::size_t>(kept))),
            cut ? kept : static_cast<std::int64_t>(out), !cut};
}

RecordEnd FindRecordEnd(const std::string& recordPath) {
    struct stat status {};
    if (::stat(recordPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size)};
}

bool CutRecordBackTo(const std::string& recordPath, const RecordEnd& end) {
    const RecordEnd now = FindRecordEnd(recordPath);
    if (!end.regularFile) {
        // A folder, a pipe or a device has nothing to cut: it holds what it
        // held only when nothing went in. A file made there since would
        // hold appended blocks.
        return !now.regularFile;
    }
    if (!now.regularFile || now.device != end.device || now.inode != end.inode) return false;
    if (now.size == end.size) return true;
    return now.size > end.size && ::truncate(recordPath.c_str(), static_cast<off_t>(end.size)) == 0;
}

}  // namespace vexa::cli
