#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace vexa {

// File operations on the blocks of a solution record. A block is nine
// non-empty lines and an empty one, so a block ends exactly where the text
// holds "\n\n".

// Writes the whole buffer, going on after a partial write or an interrupted
// call; stops at any other failure (a full disk, a device error, the file
// size limit). Returns the number of bytes written.
std::size_t WriteAll(int fd, const char* data, std::size_t length);

// What MoveWholeBlocks moved.
struct MovedBlocks {
    std::int64_t blocks = 0;
    std::int64_t bytes = 0;
};

// Appends the bytes [begin, end) of file `from` (read with pread, so its
// offset is left alone) to file `to`, whose length is `toLength` before.
// When `to` cannot take them all (a full disk, the file size limit), what
// went in of the last block is cut off again, so `to` ends on a whole block.
MovedBlocks MoveWholeBlocks(int from, off_t begin, off_t end, int to, off_t toLength);

}  // namespace vexa
