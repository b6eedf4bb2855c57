#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "record/record_end.h"

namespace vexa::cli {

// What appending blocks to the record came to.
struct AppendedBlocks {
    std::int64_t lost = 0;   // blocks that could not be appended
    std::int64_t bytes = 0;  // bytes the record took and kept, whole blocks or not
    // The writing stopped inside a block and what went in of it could not
    // be cut off again (a pipe, a failed truncate): the record ends in part
    // of a block.
    bool endsInPartOfBlock = false;

    AppendedBlocks& operator+=(const AppendedBlocks& more) {
        lost += more.lost;
        bytes += more.bytes;
        endsInPartOfBlock = endsInPartOfBlock || more.endsInPartOfBlock;
        return *this;
    }
};

// The record as batch after batch is appended to it. A regular file is
// opened at the first append and held open from one batch to the next for
// as long as the path still leads to it, which FindEnd, made before each
// batch to learn where the record ends, finds out with the same call: so a
// batch costs one write and one stat rather than an open, a close and
// their checks. Anything else (a pipe, a device) is opened and closed by
// each append, as the engine opens it. Closing the held file can fail on a
// file system that reports failed writes only then (NFS): the blocks
// appended through it since it was opened are then counted lost.
class HeldRecord {
   public:
    explicit HeldRecord(std::string path) : m_path(std::move(path)) {}
    ~HeldRecord() { Close(); }
    HeldRecord(const HeldRecord&) = delete;
    HeldRecord& operator=(const HeldRecord&) = delete;

    const std::string& path() const { return m_path; }
    // Where the record ends now (FindRecordEnd); lets the held file go
    // when the path leads elsewhere, and allows the next open to be held
    // when it leads to a regular file.
    RecordEnd FindEnd();
    // A descriptor to append to: the held file, else the path opened for
    // appending (-1 when it cannot be); `held` says whether it stays open.
    int Open(bool& held);
    // Counts bytes appended through the held file.
    void Appended(std::int64_t bytes) { m_heldBytes += bytes; }
    // Closes the held file; returns the blocks lost by a failed close, this
    // one's or one made when the path was found to lead elsewhere.
    std::int64_t Close();

   private:
    std::string m_path;
    RecordEnd m_end;  // as FindEnd last found it
    int m_fd = -1;    // the held file
    std::uint64_t m_device = 0, m_inode = 0;
    std::int64_t m_heldBytes = 0;    // appended through the held file
    std::int64_t m_lostAtClose = 0;  // by closes not yet reported
};

// Appends the solution blocks held in bytes from..end of the file open as
// `blocksFd` (whole blocks, as a solution record holds them) to the
// solution record at `recordPath`, the way the engine appends one block:
// the record is opened for appending (created if missing; write-only and
// without waiting, as the engine opens it), written and closed, and is not
// opened at all when there is nothing to append. When the writing stops
// part way (a full disk), the block written in part is cut off again, so
// the record holds whole blocks only.
AppendedBlocks AppendRecordBlocks(int blocksFd, std::int64_t from, std::int64_t end,
                                  const std::string& recordPath);

// The same for whole blocks held in memory, written with one call.
AppendedBlocks AppendRecordBlocks(std::string_view blocks, const std::string& recordPath);

// Both, to the record as `record` holds it.
AppendedBlocks AppendRecordBlocks(int blocksFd, std::int64_t from, std::int64_t end, HeldRecord& record);
AppendedBlocks AppendRecordBlocks(std::string_view blocks, HeldRecord& record);

}  // namespace vexa::cli
