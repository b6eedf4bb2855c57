#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace vexa {

// The lines of a text, one at a time, as written: ended by LF, CR LF or CR
// (the last one by the text's end). A stream is read as needed, a chunk of
// at most 16 kB ahead, never in full, and no line is held beyond
// kMaxLineBytes, however much of it the text holds (/dev/zero has no end).
class TextLines {
   public:
    explicit TextLines(std::string_view text) : m_text(text) {}
    explicit TextLines(std::istream& in) : m_in(&in) {}
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    // The most bytes a line may hold, its end not counted.
    static constexpr std::size_t kMaxLineBytes = 1 << 16;

    enum class Taken : std::uint8_t {
        Line,     // `line` holds the next line, without its end
        End,      // the text has ended (or a read error ended the stream: see its state)
        TooLong,  // the next line holds more than kMaxLineBytes; nothing more is taken
    };
    // Replaces `line` with the next line, reusing its storage.
    Taken Take(std::string& line);

   private:
    bool TakeChunk();

    // A stream is taken in chunks of up to this many bytes.
    static constexpr std::size_t kChunkBytes = 1 << 14;
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

    std::string_view m_text;
    std::istream* m_in = nullptr;
    std::unique_ptr<char[]> m_chunk;  // bytes taken from the stream; those from m_chunkBegin on are unread
    std::size_t m_chunkBegin = 0;
    std::size_t m_chunkEnd = 0;
    std::size_t m_nextLf = kUnknown;  // the chunk's first LF at or after m_chunkBegin, or m_chunkEnd
    bool m_afterCr = false;           // the last line ended with a CR
};

}  // namespace vexa
