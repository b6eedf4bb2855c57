#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace vexa::cli {

// One puzzle of a run: the 81 cell values (text puzzles give 0..9, puzzle
// files any signed byte) and where it came from.
struct Puzzle {
    std::array<std::int8_t, 81> values{};
    std::uint32_t line = 0;    // 1-based line of a text file; 0 for a puzzle file
    std::uint32_t source = 0;  // index into PuzzleSet::sources
};

// Every puzzle of a run, in order, read in full before any is analysed.
// Kept packed: cells that all lie in 0..9 (every text puzzle) take half a
// byte each, so the 49,158 puzzles of a large set need about 2.7 MB; other
// cells (a puzzle file may hold any signed byte) are kept whole.
class PuzzleSet {
public:
    std::vector<std::string> sources;  // the paths as given ("-" for standard input)

    void Add(const Puzzle& puzzle);
    std::size_t size() const { return m_stored.size(); }
    Puzzle operator[](std::size_t index) const;

private:
    struct Stored {
        std::uint32_t line;
        std::uint32_t source;
        std::int32_t wholeIndex;              // into m_whole, or -1 when packed
        std::array<std::uint8_t, 41> packed;  // cell 2i in the low half of byte i, cell 2i+1 in the high half
    };
    std::vector<Stored> m_stored;
    std::vector<std::array<std::int8_t, 81>> m_whole;
};

// A reason to analyse nothing: "FILE:LINE: what is wrong".
struct InputError {
    std::string text;
};

// Reads every PUZZLE argument, in order. A path ending in ".sdk" (any case)
// is an 81-byte puzzle file; anything else, or "-" for standard input, is
// text with one 81-character puzzle per non-empty line ('1'..'9' a given,
// '0' or '.' empty; surrounding white space ignored; '#' starts a comment
// line). Warnings (a short puzzle file) go to `warnings`.
std::variant<PuzzleSet, InputError> ReadPuzzles(const std::vector<std::string>& paths, std::FILE* warnings);

// Parses one text line: a puzzle (its cells go to `values`), a line to
// skip (blank or comment), or a malformed line with what is wrong with it.
struct LineParse {
    enum class Kind { Skip, Puzzle, Malformed } kind = Kind::Skip;
    std::string problem;  // with Malformed
};
LineParse ParsePuzzleLine(std::string_view line, std::array<std::int8_t, 81>& values);

bool IsPuzzleFilePath(std::string_view path);

}  // namespace vexa::cli
