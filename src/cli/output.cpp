/*
 * Collects text in a fixed buffer and writes it to a C stream when the buffer is full or Flush is
 * called. Numbers and JSON strings go through the same text operator, so the order of bytes is
 * kept. A failed write is remembered in m_failed until the content is moved or discarded. An
 * output over a scratch file can hand all it holds to another output, or drop it, and then be used
 * again from the start.
 */
#include "cli/output.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vexa::cli {

Output& Output::operator<<(std::string_view text) {
    if (text.size() > m_capacity - m_used) {
        // What is buffered came earlier and must go out first. With a capacity of 8 and 6 bytes
        // used, a text of 4 flushes the 6 and then starts the buffer anew; a text of 9 never fits
        // and goes straight to the stream.
        Flush();
        if (text.size() > m_capacity) {
            m_failed |= std::fwrite(text.data(), 1, text.size(), m_file) != text.size();
            m_wroteToFile = true;
            return *this;
        }
    }
    std::memcpy(m_buffer.get() + m_used, text.data(), text.size());
    m_used += text.size();
    return *this;
}

Output& Output::operator<<(std::int64_t number) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

void Output::JsonString(std::string_view text) {
    *this << '"';
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that the bytes of multi-byte UTF-8 characters compare above 0x20 and pass
        // unchanged instead of being escaped as control characters.
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x20 && ch != '"' && ch != '\\') continue;
        *this << text.substr(plainFrom, i - plainFrom);
        // Plain stretches are written whole: the next one starts after the character being
        // escaped.
        plainFrom = i + 1;
        switch (ch) {
            case '"':
                *this << "\\\"";
                break;
            case '\\':
                *this << "\\\\";
                break;
            case '\n':
                *this << "\\n";
                break;
            case '\r':
                *this << "\\r";
                break;
            case '\t':
                *this << "\\t";
                break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
                *this << std::string_view(escaped, 6);
            }
        }
    }
    *this << text.substr(plainFrom) << '"';
}

bool Output::Flush() {
    if (m_used > 0) {
        m_failed |= std::fwrite(m_buffer.get(), 1, m_used, m_file) != m_used;
        m_used = 0;
        m_wroteToFile = true;
    }
    m_failed |= std::fflush(m_file) != 0;
    return !m_failed;
}

bool Output::MoveInto(Output& to) {
    bool ok = !m_failed;
    long spilled = 0;
    // Mostly all of it is in the buffer: the file is then not asked.
    if (m_wroteToFile) {
        ok = std::fflush(m_file) == 0 && ok;
        // The position, not the file's size, tells how much was spilled, since the file may still
        // hold older bytes beyond it.
        spilled = std::ftell(m_file);
        m_wroteToFile = false;
    }
    if (spilled > 0) {
        // C streams need a flush or a reposition between writing and reading; the rewind after the
        // loop does the same for the way back.
        std::rewind(m_file);
        // Read straight into the other output's buffer: no copy in between.
        long left = spilled;
        while (left > 0) {
            if (to.m_used == to.m_capacity) to.Flush();
            const auto room = std::min(to.m_capacity - to.m_used, static_cast<std::size_t>(left));
            const std::size_t got = std::fread(to.m_buffer.get() + to.m_used, 1, room, m_file);
            // The file ended early or could not be read: `left` stays above 0 and the result is
            // false.
            if (got == 0) break;
            to.m_used += got;
            left -= static_cast<long>(got);
        }
        ok = ok && left == 0;
        // The file is not cut: the next bytes overwrite these from the start,
        // which costs less than giving its pages back and taking them again.
        std::rewind(m_file);
    }
    // The buffer holds the newest bytes, so it follows the spilled ones. Write errors of `to` stay
    // in its own m_failed and are not part of the result here.
    to << std::string_view(m_buffer.get(), m_used);
    m_used = 0;
    m_failed = false;
    return ok;
}

void Output::Discard() {
    // Going back to the start is enough: later text overwrites the dropped bytes, and MoveInto
    // reads only up to the new position.
    if (m_wroteToFile) std::rewind(m_file);
    m_wroteToFile = false;
    m_used = 0;
    m_failed = false;
}

}  // namespace vexa::cli
