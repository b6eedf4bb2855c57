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

struct PuzzleSet {
    std::vector<std::string> sources;  // the paths as given ("-" for standard input)
    std::vector<Puzzle> puzzles;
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
