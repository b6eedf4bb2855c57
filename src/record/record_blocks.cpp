#include "record/record_blocks.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace vexa {

std::size_t WriteAll(int fd, const char* data, std::size_t length) {
    std::size_t written = 0;
    while (written < length) {
        const ssize_t done = ::write(fd, data + written, length - written);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) break;
        written += static_cast<std::size_t>(done);
    }
    return written;
}

MovedBlocks MoveWholeBlocks(int from, off_t begin, off_t end, int to, off_t toLength) {
    std::array<char, 16384> buffer;
    MovedBlocks moved;
    std::int64_t copied = 0;  // bytes appended to `to`, whole blocks or not
    char previous = '\0';     // `begin` is where a block starts
    for (off_t at = begin; at < end;) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<off_t>(end - at, buffer.size()));
        const ssize_t got = ::pread(from, buffer.data(), wanted, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const std::size_t written = WriteAll(to, buffer.data(), static_cast<std::size_t>(got));
        for (std::size_t i = 0; i < written; ++i) {
            if (buffer[i] == '\n' && previous == '\n') {
                ++moved.blocks;
                moved.bytes = copied + static_cast<std::int64_t>(i) + 1;
            }
            previous = buffer[i];
        }
        copied += static_cast<std::int64_t>(written);
        if (written < static_cast<std::size_t>(got)) break;
        at += got;
    }
    if (copied > moved.bytes && ::ftruncate(to, toLength + moved.bytes) != 0) moved.bytes = copied;
    return moved;
}

}  // namespace vexa
