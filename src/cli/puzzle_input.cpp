#include "cli/puzzle_input.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <streambuf>

#include "board/vector_ops.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_file_reading.h"
#include "formats/puzzle_text.h"

namespace vexa::cli {
namespace {

std::string Located(const std::string& path, std::int64_t line, const std::string& problem) {
    return path + ":" + std::to_string(line) + ": " + problem;
}

// Opens a named input, or says why it cannot be read ("FILE: cannot read:
// why", with no line: none was read).
std::variant<std::ifstream, InputError> OpenInput(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return InputError{path + ": cannot read: it is a folder, not a file"};
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return InputError{path + ": cannot read: " + std::strerror(errno)};
    return in;
}

std::optional<InputError> ReadTextPuzzles(std::istream& in, const std::string& path, std::uint32_t source,
                                          PuzzleSet& out) {
    PuzzleTextReader reader(in);
    const std::size_t before = out.size();
    while (const std::optional<TextPuzzle> puzzle = reader.Next()) {
        out.Add(puzzle->cells, {source, static_cast<std::uint32_t>(puzzle->line)});
    }
    // A read error first: the text may seem cut short where it stopped.
    if (in.bad()) {
        return InputError{
            Located(path, reader.linesRead() + 1, std::string("read error: ") + std::strerror(errno))};
    }
    if (const std::optional<TextError>& error = reader.error()) {
        return InputError{Located(path, error->line, error->what)};
    }
    if (out.size() == before) {
        return InputError{Located(path, reader.linesRead(),
                                  "no puzzle in this input (only blank lines, comments and titles)")};
    }
    return std::nullopt;
}

// The bytes already taken from a stream, then the rest of it: a puzzle file
// found to be text is read from its start without being opened again or
// sought back (a pipe can do neither).
class ReplayedStreamBuf : public std::streambuf {
   public:
    ReplayedStreamBuf(std::string& taken, std::streambuf& rest) : m_rest(rest) {
        setg(taken.data(), taken.data(), taken.data() + taken.size());
    }

   protected:
    int_type underflow() override {
        // The rest's read errors pass through to the stream reading this.
        const std::streamsize got = m_rest.sgetn(m_buffer, sizeof m_buffer);
        if (got <= 0) return traits_type::eof();
        setg(m_buffer, m_buffer, m_buffer + got);
        return traits_type::to_int_type(m_buffer[0]);
    }

   private:
    std::streambuf& m_rest;
    char m_buffer[1 << 14];
};

// A puzzle file (IsPuzzleFilePath), read as the load command reads it: its
// puzzles as text when its first puzzle reads as text, else its first 81
// bytes; a shorter file that is no text is refused.
std::optional<InputError> ReadPuzzleFile(const std::string& path, std::uint32_t source, PuzzleSet& out) {
    auto opened = OpenInput(path);
    if (auto* error = std::get_if<InputError>(&opened)) return *error;
    auto& in = std::get<std::ifstream>(opened);
    std::string head(kPuzzleFileHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const bool wholeFile =
        head.size() < kPuzzleFileHeadBytes || in.peek() == std::ifstream::traits_type::eof();
    if (in.bad()) return InputError{Located(path, 0, std::string("read error: ") + std::strerror(errno))};
    const PuzzleFileReading reading = ReadPuzzleFileHead(head, wholeFile);
    switch (reading.kind) {
        case PuzzleFileKind::Text: {
            ReplayedStreamBuf replayed(head, *in.rdbuf());
            std::istream text(&replayed);
            return ReadTextPuzzles(text, path, source, out);
        }
        case PuzzleFileKind::Bytes:
            out.Add(reading.puzzle, {source, 0});
            return std::nullopt;
        case PuzzleFileKind::NotAPuzzleFile:
            break;
    }
    return InputError{path + ": not a sudoku puzzle file"};
}

}  // namespace

// Packing and unpacking take sixteen cells a step (two in the plain path),
// without a branch per cell: they run for every puzzle of a run, the
// packing and the check of the givens before any is analysed.
void PuzzleSet::Add(const Puzzle& puzzle, PuzzleOrigin origin) {
    Stored stored{origin, -1, {}};
    bool outside = false;  // a cell lies outside 0..9
#if VEXA_VECTOR
    // Sixteen cells a step. In each 16-bit lane the even cell's byte stays
    // in the low half and the odd cell's moves up to bits 4..7; narrowing
    // the lanes to bytes gives eight packed bytes. A cell is in 0..9 when
    // its larger of itself and 9 is 9.
    static_assert(kCellCount == 81 && std::tuple_size_v<decltype(stored.packed)> == 41);
    const __m128i nine = _mm_set1_epi8(9);
    __m128i inside = _mm_set1_epi8(-1);
    for (int i = 0; i < 5; ++i) {  // cells 0..79
        const __m128i cells = vec::Load(&puzzle[16 * i]);
        inside = _mm_and_si128(inside, _mm_cmpeq_epi8(_mm_max_epu8(cells, nine), nine));
        const __m128i pairs = _mm_or_si128(_mm_and_si128(cells, _mm_set1_epi16(0x00FF)),
                                           _mm_and_si128(_mm_srli_epi16(cells, 4), _mm_set1_epi16(0x00F0)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&stored.packed[8 * i]),
                         _mm_packus_epi16(pairs, _mm_setzero_si128()));
    }
    const auto last = static_cast<std::uint8_t>(puzzle[80]);
    stored.packed[40] = last;
    outside = _mm_movemask_epi8(inside) != 0xFFFF || last > 9;
#else
    unsigned anyOutside = 0;
    for (std::size_t i = 0; i < stored.packed.size(); ++i) {
        const auto low = static_cast<std::uint8_t>(puzzle[2 * i]);
        const auto high = 2 * i + 1 < puzzle.size() ? static_cast<std::uint8_t>(puzzle[2 * i + 1]) : 0;
        anyOutside |= static_cast<unsigned>(low > 9) | static_cast<unsigned>(high > 9);
        stored.packed[i] = static_cast<std::uint8_t>(low | high << 4);
    }
    outside = anyOutside != 0;
#endif
    if (outside) {
        stored.wholeIndex = static_cast<std::int32_t>(m_whole.size());
        m_whole.push_back(puzzle);
    }
    m_stored.push_back(stored);
}

void PuzzleSet::ReserveForText(const std::string& path) {
    // A puzzle line and its line end; a bound, so that a huge file of
    // anything else asks for no more than some 60 MB of address space.
    constexpr std::int64_t kLineBytes = 82;
    constexpr std::int64_t kMostReserved = std::int64_t{1} << 20;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    const auto more =
        static_cast<std::size_t>(std::min<std::int64_t>(info.st_size / kLineBytes + 1, kMostReserved));
    m_stored.reserve(m_stored.size() + more);
}

Puzzle PuzzleSet::puzzle(std::size_t index) const {
    const Stored& stored = m_stored[index];
    if (stored.wholeIndex >= 0) return m_whole[static_cast<std::size_t>(stored.wholeIndex)];
    Puzzle puzzle{};
#if VEXA_VECTOR
    // Eight packed bytes a step: their low and high halves, interleaved,
    // are sixteen cells in order.
    const __m128i lowHalf = _mm_set1_epi8(0x0F);
    for (int i = 0; i < 5; ++i) {  // cells 0..79
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&stored.packed[8 * i]));
        const __m128i even = _mm_and_si128(bytes, lowHalf);
        const __m128i odd = _mm_and_si128(_mm_srli_epi16(bytes, 4), lowHalf);
        vec::Store(&puzzle[16 * i], _mm_unpacklo_epi8(even, odd));
    }
    puzzle[80] = static_cast<std::int8_t>(stored.packed[40] & 0xF);
#else
    for (std::size_t i = 0; i < stored.packed.size(); ++i) {
        puzzle[2 * i] = static_cast<std::int8_t>(stored.packed[i] & 0xF);
        if (2 * i + 1 < puzzle.size()) puzzle[2 * i + 1] = static_cast<std::int8_t>(stored.packed[i] >> 4);
    }
#endif
    return puzzle;
}

std::variant<PuzzleSet, InputError> ReadPuzzles(const std::vector<std::string>& paths) {
    PuzzleSet set;
    for (const std::string& path : paths) {
        const auto source = static_cast<std::uint32_t>(set.sources.size());
        set.sources.push_back(path);
        if (path == "-") {
            if (auto error = ReadTextPuzzles(std::cin, "-", source, set)) return *error;
            continue;
        }
        if (IsPuzzleFilePath(path)) {
            if (auto error = ReadPuzzleFile(path, source, set)) return *error;
            continue;
        }
        auto opened = OpenInput(path);
        if (auto* error = std::get_if<InputError>(&opened)) return *error;
        set.ReserveForText(path);
        if (auto error = ReadTextPuzzles(std::get<std::ifstream>(opened), path, source, set)) return *error;
    }
    return set;
}

}  // namespace vexa::cli
