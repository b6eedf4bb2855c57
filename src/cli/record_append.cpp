/*
 * Appends batches of solution blocks, from a range of a file or from memory, to a record, and
 * counts the blocks that did not get in. HeldRecord supplies the descriptor: FindEnd identifies
 * the file at the path, and Open then returns either a held descriptor or one the append must
 * close itself. Bytes that go through a held descriptor are tallied, so that a later failed close
 * can be turned into a number of lost blocks.
 */
#include "cli/record_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "record/file_opening.h"
#include "record/record_blocks.h"
#include "record/solution_record.h"

namespace vexa::cli {
namespace {

using Chunk = std::array<char, 1 << 16>;

// Opens the record for appending as the engine does.
int OpenRecord(const std::string& recordPath) {
    return OpenWithoutWaiting(recordPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                              FileKinds::RegularDevicesAndPipes);
}

}  // namespace

AppendedBlocks AppendRecordBlocks(int blocksFd, std::int64_t from, std::int64_t end, HeldRecord& record) {
    if (end <= from) return {};
    Chunk chunk;
    bool held = false;
    const int fd = record.Open(held);
    if (fd < 0) return {CountBlocks(blocksFd, from, end, chunk)};
    // Each write ends at the end of a block, as the engine's do.
    BlocksInFile text(blocksFd, from, end, chunk);
    const BlockAppend appended = AppendWholeBlocks(fd, text);
    // Tallied before the outcome is looked at, since a batch that stopped part way also left bytes
    // in the held file.
    if (held) record.Appended(appended.kept);
    if (appended.tookAll && text.reachedEnd()) {
        // A held file's close is judged later, in HeldRecord::Close; for a file opened here, a
        // failed close counts the whole range lost.
        const bool closed = held || ::close(fd) == 0;
        return {closed ? 0 : CountBlocks(blocksFd, from, end, chunk), appended.kept,
                appended.endsInPartOfBlock};
    }
    // Stopped part way: the whole blocks written stay, the rest are counted.
    if (!held) ::close(fd);
    // wholeBytes counts from the start of the range: with from at 1000 and 400 whole bytes
    // written, the lost blocks are counted from 1400.
    return {CountBlocks(blocksFd, from + appended.wholeBytes, end, chunk), appended.kept,
            appended.endsInPartOfBlock};
}

AppendedBlocks AppendRecordBlocks(std::string_view blocks, HeldRecord& record) {
    if (blocks.empty()) return {};
    bool held = false;
    const int fd = record.Open(held);
    if (fd < 0) return {CountBlocks(blocks)};
    BlocksInMemory text(blocks);
    const BlockAppend appended = AppendWholeBlocks(fd, text);
    if (held) record.Appended(appended.kept);
    if (appended.tookAll) {
        const bool closed = held || ::close(fd) == 0;
        return {closed ? 0 : CountBlocks(blocks), appended.kept, appended.endsInPartOfBlock};
    }
    // Stopped part way, as above.
    if (!held) ::close(fd);
    return {CountBlocks(blocks.substr(static_cast<std::size_t>(appended.wholeBytes))), appended.kept,
            appended.endsInPartOfBlock};
}

AppendedBlocks AppendRecordBlocks(int blocksFd, std::int64_t from, std::int64_t end,
                                  const std::string& recordPath) {
    HeldRecord record(recordPath);
    return AppendRecordBlocks(blocksFd, from, end, record);
}

AppendedBlocks AppendRecordBlocks(std::string_view blocks, const std::string& recordPath) {
    HeldRecord record(recordPath);
    return AppendRecordBlocks(blocks, record);
}

RecordEnd HeldRecord::FindEnd() {
    m_end = FindRecordEnd(m_path);
    // Device and inode together tell whether the path still names the held file; after a
    // replacement, writes through the old descriptor would miss the new one.
    if (m_fd >= 0 && (!m_end.regularFile || m_end.device != m_device || m_end.inode != m_inode)) {
        m_lostAtClose += Close();
    }
    return m_end;
}

int HeldRecord::Open(bool& held) {
    held = m_fd >= 0;
    if (held) return m_fd;
    const int fd = OpenRecord(m_path);
    if (fd < 0 || !m_end.regularFile) return fd;
    // Held only when it is the regular file FindEnd found at the path.
    struct stat status {};
    // The path may have changed hands since FindEnd, so the opened file itself is checked; on a
    // mismatch it is still returned, but not held.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_dev) == m_end.device &&
        static_cast<std::uint64_t>(status.st_ino) == m_end.inode) {
        m_fd = fd;
        m_device = m_end.device;
        m_inode = m_end.inode;
        m_heldBytes = 0;
        held = true;
    }
    return fd;
}

std::int64_t HeldRecord::Close() {
    // Taking the count resets it, so each loss is reported once.
    std::int64_t lost = std::exchange(m_lostAtClose, 0);
    if (m_fd < 0) return lost;
    // The bytes of solution blocks, all of the one length.
    if (::close(m_fd) != 0) lost += m_heldBytes / kSolutionBlockBytes;
    // Cleared even after a failed close, so that the destructor's call does not close the same
    // number again.
    m_fd = -1;
    return lost;
}

}  // namespace vexa::cli
