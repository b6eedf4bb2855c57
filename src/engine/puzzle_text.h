#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/board.h"

namespace vexa {

// A puzzle read from text: the 81 cells row by row, 0 for an empty cell and
// 1..9 for a given.
using PuzzleDigits = std::array<std::int8_t, kCellCount>;

// The first puzzle in a text, in the forms people exchange puzzles in:
//
// - one line of 81 cells, or nine lines of nine cells. Between the nine rows
//   there may be border lines (lines of border characters only); a blank
//   line or a line of any other text ends a grid, so a grid's rows follow
//   one another.
// - A cell is a digit 1-9 (a given) or an empty marker: 0 . * x X _ or -.
//   A puzzle uses one kind of empty marker (x and X are one kind).
// - Spaces, tabs, | and + are borders and may stand anywhere in a line.
// - '-' is a border or the empty marker. The text is read from its first
//   line down; at each line a puzzle is looked for with '-' as a border
//   first, and only then with '-' as the empty marker. So "|", "-", "+"
//   bordered grids read as borders, and "1-3--..." lines, whose cells are
//   too few without their dashes, read with '-' as the empty marker. With
//   '-' as the empty marker, a line of dashes only (and borders) is a row of
//   empty cells when it holds exactly nine dashes and no '+', and a border
//   line otherwise ("---+---+---", a long line of dashes).
//
// Any other character makes its line plain text (a caption, a comment),
// which is skipped. Lines end with LF, CR LF or CR; a leading UTF-8 byte
// order mark is ignored. Nothing found: no puzzle.
std::optional<PuzzleDigits> FindPuzzleInText(std::string_view text);

}  // namespace vexa
