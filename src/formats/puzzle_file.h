#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "board/board.h"
#include "formats/puzzle.h"

namespace vexa {

// The ".sdk" puzzle file: exactly 81 bytes, no header. The byte at offset
// 9 * row + col is that cell's value as an 8-bit two's-complement number
// (0 empty, 1..9 a digit; the digit 5 is the byte 0x05, not the character
// '5'). Nothing else is stored: no levels, no flags. This is what a save
// writes; a file loaded may also be a puzzle in text (puzzle_file_reading.h).
inline constexpr std::size_t kPuzzleFileSize = 81;

using PuzzleFileBytes = std::array<std::uint8_t, kPuzzleFileSize>;

// Whether a path names a puzzle file: it ends in ".sdk", in any case. A
// drop or a vexa-cli input of such a name is read as a puzzle file
// (formats/puzzle_file_reading.h); any other as text (formats/puzzle_text.h).
bool IsPuzzleFilePath(std::string_view path);

// The puzzle of a file's bytes: only the first 81 bytes count, each read as
// a signed byte (0x80..0xFF give -128..-1); cells fewer bytes do not cover
// are 0.
Puzzle DecodePuzzleFile(std::span<const std::uint8_t> bytes);

// The file bytes of a board: the low 8 bits of each cell value.
PuzzleFileBytes EncodePuzzleFile(const Board& board);

// Writes a puzzle's cells into the board's values; nothing else changes.
void StoreCellValues(Board& board, const Puzzle& puzzle);

}  // namespace vexa
