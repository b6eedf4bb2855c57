#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

namespace vexa::cli {

// Buffered writer: output collects in a fixed buffer and goes out in large
// writes, so a run over tens of thousands of puzzles is not bound by small
// writes.
class Output {
   public:
    static constexpr std::size_t kDefaultCapacity = 1 << 16;

    // The buffer's pages are taken only as far as output fills them.
    explicit Output(std::FILE* file, std::size_t capacity = kDefaultCapacity)
        : m_file(file), m_buffer(new char[capacity]), m_capacity(capacity) {}
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text);
    Output& operator<<(char ch) { return *this << std::string_view(&ch, 1); }
    Output& operator<<(std::int64_t number);
    Output& operator<<(int number) { return *this << static_cast<std::int64_t>(number); }
    // A JSON string literal, quotes included.
    void JsonString(std::string_view text);
    // False if any write failed.
    bool Flush();
    // Appends to `to` everything written here so far: first what went out to
    // this output's file, which must be open for reading too (a
    // ScratchFile's stream), from its start to where it stands, then what is
    // still buffered. Leaves this output empty and its file at its start.
    // False if this output's writes or the reading back failed.
    bool MoveInto(Output& to);
    // Drops everything written here so far, as MoveInto would leave it.
    void Discard();
    // The bytes waiting in the buffer.
    std::size_t buffered() const { return m_used; }

   private:
    std::FILE* m_file;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity;
    std::size_t m_used = 0;
    bool m_failed = false;
    bool m_wroteToFile = false;  // since the last MoveInto or Discard
};

}  // namespace vexa::cli
