#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/puzzle.h"

namespace vexa {

// How much of a file is looked at for a puzzle: enough for thousands of
// puzzles in text. A larger file is only searched this far.
inline constexpr std::size_t kPuzzleFileHeadBytes = std::size_t{1} << 20;

// The text the reader may take of a file's first bytes: all of them when
// they are the whole file, else up to their last line end (a line cut in
// two is no line of the file).
std::string_view WholeLinesOf(std::string_view head, bool wholeFile);

// What a puzzle file is read as. The load command reads any file this way,
// a drop and vexa-cli a file named "*.sdk":
enum class PuzzleFileKind : std::uint8_t {
    Text,            // the text reader takes a first puzzle from it without error
    Bytes,           // not text, 81 bytes or more: its first 81 bytes are the cell values
    NotAPuzzleFile,  // not text and shorter than a puzzle: refused, nothing is read
};

struct PuzzleFileReading {
    PuzzleFileKind kind = PuzzleFileKind::NotAPuzzleFile;
    Puzzle puzzle{};  // Text: its first puzzle; Bytes: the first 81 bytes, signed; else empty
};

// Reads a puzzle file from its first bytes: the whole file, or its first
// kPuzzleFileHeadBytes when it is longer (`wholeFile` false). A file saved
// by Vexa (81 bytes 0..9, each a tab or a control character, never a line
// end or a character of a puzzle line) is never text, so it keeps its bytes.
PuzzleFileReading ReadPuzzleFileHead(std::string_view head, bool wholeFile);

}  // namespace vexa
