#include "engine/solution_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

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

// Writes the whole buffer, going on after a partial write or an interrupted
// call; stops at any other failure (a full disk, a device error, the file
// size limit). Returns the number of bytes written.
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

}  // namespace

bool SolutionRecord::Empty() {
    std::FILE* file = std::fopen(m_path.c_str(), "w");
    if (file == nullptr) return false;
    if (std::fclose(file) != 0) return false;
    m_size = 0;
    return true;
}

bool SolutionRecord::Append(const Board& board) {
    // Room for nine lines of any 32-bit values, each within a 256-byte line.
    std::array<char, 9 * 256 + 1> block;
    std::size_t length = 0;
    for (int r = 0; r < 9; ++r) length += FormatRowLine(board, r, block.data() + length, 256);
    block[length++] = '\n';

    // The same file operations as a stream opened with "a", without the
    // stream's buffer allocation: open for appending (created with mode 0666
    // less the umask if missing), write the block, close.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const std::size_t written = WriteAll(fd, block.data(), length);
    if (written == length) {
        // Appending leaves the file offset at the file's end: the length is
        // learnt once, then counted.
        m_size = m_size >= 0 ? m_size + static_cast<std::int64_t>(length) : ::lseek(fd, 0, SEEK_CUR);
        return ::close(fd) == 0;
    }
    // The block did not fit: cut off what of it was written, so that the
    // record never ends in half a solution.
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end >= 0) {
        const off_t before = end - static_cast<off_t>(written);
        const bool cut = written == 0 || ::ftruncate(fd, before) == 0;
        m_size = cut ? before : end;
    }
    ::close(fd);
    return false;
}

}  // namespace vexa
