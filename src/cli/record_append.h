#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// Where the record at a path ends, to cut it back there after appends that
// went wrong part way.
struct RecordEnd {
    bool regularFile = false;  // else nothing can be cut (a folder, a device, no file)
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
};
RecordEnd FindRecordEnd(const std::string& recordPath);
// Brings the record back to `end`: true when it holds exactly what it held
// then (nothing was appended since, or the same file could be cut back);
// false when a different file now stands at the path or cutting failed.
// A record that was no regular file has nothing to cut: true when none
// stands there now either, which is right only when nothing went in.
bool CutRecordBackTo(const std::string& recordPath, const RecordEnd& end);

}  // namespace vexa::cli
