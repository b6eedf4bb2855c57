#include "formats/text_lines.h"

#include <algorithm>
#include <cstring>
#include <istream>

namespace vexa {

TextLines::Taken TextLines::Take(std::string& line) {
    line.clear();
    if (m_in == nullptr) {
        if (m_text.empty()) return Taken::End;
        const std::size_t end = m_text.find_first_of("\r\n");
        if (std::min(end, m_text.size()) > kMaxLineBytes) return Taken::TooLong;
        line.append(m_text.substr(0, end));
        if (end == std::string_view::npos) {
            m_text = {};
        } else {
            const bool crlf = m_text[end] == '\r' && end + 1 < m_text.size() && m_text[end + 1] == '\n';
            m_text.remove_prefix(end + (crlf ? 2 : 1));
        }
        return Taken::Line;
    }
    // Up to the next CR or LF in the chunk, taking more of the stream while
    // the chunk holds none. A CR line end is seen before the LF that may
    // follow it: that LF is skipped when the next line is taken, so that a
    // line ended by a CR is returned without waiting for more input.
    for (;;) {
        // A line cut short by a read error is not returned.
        if (m_chunkBegin == m_chunkEnd && !TakeChunk()) {
            return !line.empty() && !m_in->bad() ? Taken::Line : Taken::End;
        }
        const char* const chunk = m_chunk.get();
        if (m_afterCr) {
            m_afterCr = false;
            if (chunk[m_chunkBegin] == '\n') {
                ++m_chunkBegin;
                continue;
            }
        }
        // The next LF is looked for once for all the lines before it, and a
        // CR only up to it, each with memchr.
        if (m_nextLf == kUnknown || m_nextLf < m_chunkBegin) {
            const void* lf = std::memchr(chunk + m_chunkBegin, '\n', m_chunkEnd - m_chunkBegin);
            m_nextLf =
                lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - chunk) : m_chunkEnd;
        }
        const void* cr = std::memchr(chunk + m_chunkBegin, '\r', m_nextLf - m_chunkBegin);
        const std::size_t stop =
            cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - chunk) : m_nextLf;
        // A line is never held beyond the most a line may be, however much
        // of it the stream holds (/dev/zero has no end).
        if (line.size() + (stop - m_chunkBegin) > kMaxLineBytes) return Taken::TooLong;
        line.append(chunk + m_chunkBegin, stop - m_chunkBegin);
        m_chunkBegin = stop;
        if (stop == m_chunkEnd) continue;
        m_afterCr = chunk[stop] == '\r';
        ++m_chunkBegin;
        return Taken::Line;
    }
}

// Takes what the stream's buffer holds, filling it first when it is empty;
// a line from a stream without a buffer. A read error ends the
// text as its end does; the stream's owner tells them apart by its state:
// badbit, as getline would set it, after an error. Only bytes already in
// the buffer are taken in one call, so that a buffer whose filling fails
// loses none of the bytes it held before.
bool TextLines::TakeChunk() {
    using Traits = std::istream::traits_type;
    std::streambuf* const buffer = m_in->rdbuf();
    if (buffer == nullptr || !m_in->good()) return false;
    if (!m_chunk) m_chunk = std::make_unique<char[]>(kChunkBytes);
    m_chunkBegin = 0;
    m_chunkEnd = 0;
    m_nextLf = kUnknown;
    try {
        if (Traits::eq_int_type(buffer->sgetc(), Traits::eof())) {
            m_in->setstate(std::ios::eofbit);
            return false;
        }
        const std::streamsize ready = buffer->in_avail();
        if (ready > 0) {
            const auto want = std::min(ready, static_cast<std::streamsize>(kChunkBytes));
            m_chunkEnd = static_cast<std::size_t>(buffer->sgetn(m_chunk.get(), want));
        } else {
            // No buffer to take from (standard input kept in step with C's
            // stdio): byte by byte, up to a line end and not past it, so that
            // a line typed at a terminal is read when it ends.
            for (;;) {
                const Traits::int_type ch = buffer->sbumpc();
                if (Traits::eq_int_type(ch, Traits::eof())) {
                    m_in->setstate(std::ios::eofbit);
                    break;
                }
                m_chunk[m_chunkEnd++] = Traits::to_char_type(ch);
                if (ch == '\n' || ch == '\r' || m_chunkEnd == kChunkBytes) break;
            }
        }
    } catch (...) {
        m_in->setstate(std::ios::badbit);
        m_chunkEnd = 0;
    }
    return m_chunkEnd > 0;
}

}  // namespace vexa
