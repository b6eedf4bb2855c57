#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace vexa::cli {

// Buffered writer: output collects in a fixed buffer and goes out in large
// writes, so a run over tens of thousands of puzzles is not bound by small
// writes.
class Output {
   public:
    explicit Output(std::FILE* file) : m_file(file) {}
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
    // ScratchFile's stream), then what is still buffered. Leaves this output
    // and its file empty. False if this output's writes or the reading back
    // failed.
    bool MoveInto(Output& to);

   private:
    std::FILE* m_file;
    char m_buffer[1 << 16];
    std::size_t m_used = 0;
    bool m_failed = false;
};

}  // namespace vexa::cli
