#include "record/record_blocks.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace vexa {
namespace {

// The length of `bytes` up to the end of the last block that ends in them;
// all of them when none does.
std::size_t WholeBlocksLength(const char* bytes, std::size_t length) {
    for (std::size_t end = length; end >= 2; --end) {
        if (bytes[end - 1] == '\n' && bytes[end - 2] == '\n') return end;
    }
    return length;
}

// The length of `bytes` up to the end of the last block that ends in them,
// `before` being the byte ahead of them; 0 when none does. Looked for from
// the end: a piece of whole blocks answers at once.
std::size_t LastBlockEnd(std::string_view bytes, char before) {
    for (std::size_t end = bytes.size(); end >= 1; --end) {
        if (bytes[end - 1] == '\n' && (end >= 2 ? bytes[end - 2] : before) == '\n') return end;
    }
    return 0;
}

}  // namespace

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

std::string_view BlocksInFile::Next() {
    while (m_at < m_end) {
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(m_end - m_at, m_buffer.size()));
        const ssize_t got = ::pread(m_fd, m_buffer.data(), wanted, m_at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const std::size_t length = WholeBlocksLength(m_buffer.data(), static_cast<std::size_t>(got));
        m_at += static_cast<off_t>(length);
        return {m_buffer.data(), length};
    }
    return {};
}

std::int64_t CountBlocks(std::string_view text) {
    std::int64_t blocks = 0;
    for (std::size_t i = 1; i < text.size(); ++i) blocks += text[i] == '\n' && text[i - 1] == '\n';
    return blocks;
}

std::int64_t CountBlocks(int fd, off_t begin, off_t end, std::span<char> buffer) {
    std::int64_t blocks = 0;
    char previous = '\0';
    for (off_t at = begin; at < end;) {
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(end - at, buffer.size()));
        const ssize_t got = ::pread(fd, buffer.data(), wanted, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
        blocks += CountBlocks(piece) + (previous == '\n' && piece.front() == '\n');
        previous = piece.back();
        at += got;
    }
    return blocks;
}

BlockAppend AppendWholeBlocks(int fd, BlockText& text) {
    BlockAppend appended;
    char last = '\0';  // the last byte written; the text starts where a block does
    for (;;) {
        const std::string_view piece = text.Next();
        if (piece.empty()) {
            appended.tookAll = true;
            break;
        }
        const std::size_t written = WriteAll(fd, piece.data(), piece.size());
        if (written > 0) {
            const std::size_t blockEnd = LastBlockEnd(piece.substr(0, written), last);
            if (blockEnd > 0) appended.wholeBytes = appended.written + static_cast<std::int64_t>(blockEnd);
            last = piece[written - 1];
        }
        appended.written += static_cast<std::int64_t>(written);
        if (written < piece.size()) break;
    }
    appended.kept = appended.written;
    const std::int64_t partOfBlock = appended.written - appended.wholeBytes;
    if (appended.tookAll && partOfBlock == 0) return appended;
    // Appending leaves the offset at the file's end (a pipe has none).
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0) {
        appended.endsInPartOfBlock = partOfBlock > 0;
        return appended;
    }
    appended.length = end;
    if (partOfBlock > 0) {
        if (::ftruncate(fd, end - static_cast<off_t>(partOfBlock)) == 0) {
            appended.kept = appended.wholeBytes;
            appended.length = end - partOfBlock;
        } else {
            appended.endsInPartOfBlock = true;
        }
    }
    return appended;
}

MovedBlocks MoveWholeBlocks(int from, off_t begin, off_t end, int to) {
    std::array<char, 16384> buffer;
    BlocksInFile text(from, begin, end, buffer);
    const BlockAppend moved = AppendWholeBlocks(to, text);
    return {CountBlocks(from, begin, begin + static_cast<off_t>(moved.wholeBytes), buffer), moved.kept};
}

}  // namespace vexa
