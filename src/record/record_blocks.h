#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace vexa {

// File operations on the blocks of a solution record. A block is nine
// non-empty lines and an empty one, so a block ends exactly where the text
// holds "\n\n".

// Writes the whole buffer, going on after a partial write or an interrupted
// call; stops at any other failure (a full disk, a device error, the file
// size limit). Returns the number of bytes written.
std::size_t WriteAll(int fd, const char* data, std::size_t length);

// Record text for AppendWholeBlocks, handed over a piece at a time.
class BlockText {
   public:
    virtual ~BlockText() = default;
    // The next piece; empty at the end of the text, or where the rest
    // cannot be read.
    virtual std::string_view Next() = 0;
};

// Text held in memory, as one piece.
class BlocksInMemory final : public BlockText {
   public:
    explicit BlocksInMemory(std::string_view text) : m_text(text) {}
    std::string_view Next() override { return std::exchange(m_text, {}); }

   private:
    std::string_view m_text;
};

// The bytes [begin, end) of a file, read with pread (so its offset is left
// alone) into `buffer`. Each piece ends at the end of the last block it
// holds, the rest being read again with the next piece, so that a process
// stopped between two writes leaves whole blocks; a piece without a block
// end goes whole.
class BlocksInFile final : public BlockText {
   public:
    BlocksInFile(int fd, off_t begin, off_t end, std::span<char> buffer)
        : m_fd(fd), m_at(begin), m_end(end), m_buffer(buffer) {}
    std::string_view Next() override;
    // Every byte up to `end` was handed over (else reading failed).
    bool reachedEnd() const { return m_at >= m_end; }

   private:
    int m_fd;
    off_t m_at;
    off_t m_end;
    std::span<char> m_buffer;
};

// The blocks in record text: its "\n\n"s.
std::int64_t CountBlocks(std::string_view text);
// The same for the bytes [begin, end) of a file, read into `buffer` with
// pread; as far as the file can be read.
std::int64_t CountBlocks(int fd, off_t begin, off_t end, std::span<char> buffer);

// What AppendWholeBlocks did.
struct BlockAppend {
    std::int64_t written = 0;     // bytes the file took
    std::int64_t wholeBytes = 0;  // those up to the end of the last whole block among them
    std::int64_t kept = 0;  // what the file keeps of them: wholeBytes, or all where no cut could be made
    bool tookAll = false;   // every piece went in whole
    // Bytes past the last whole block went in and could not be cut off (a
    // pipe, a device, a failed truncate): the file ends in part of a block.
    bool endsInPartOfBlock = false;
    // The file's length when the file took less than all, or a cut was
    // needed (after the cut); -1 otherwise, and where the file has none.
    std::int64_t length = -1;
};

// Appends `text` piece by piece to the file open as `fd` (for appending),
// until the text ends or the file takes only part of a piece (a full disk,
// the file size limit, a pipe whose reader went away). When what went in
// does not end on a whole block, the part of a block past the last whole
// one is cut off again, so that the file holds whole blocks only.
BlockAppend AppendWholeBlocks(int fd, BlockText& text);

// What MoveWholeBlocks moved.
struct MovedBlocks {
    std::int64_t blocks = 0;
    std::int64_t bytes = 0;
};

// Appends the bytes [begin, end) of file `from` (read with pread, so its
// offset is left alone) to file `to`, as AppendWholeBlocks does.
MovedBlocks MoveWholeBlocks(int from, off_t begin, off_t end, int to);

}  // namespace vexa
