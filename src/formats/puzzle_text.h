#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/puzzle.h"
#include "formats/text_lines.h"

namespace vexa {

// Puzzles in text, by the one rule that paste, drop and vexa-cli share (the
// README's "Puzzles in text"):
//
// - The text is read from its first line down. Lines end with LF, CR LF or
//   CR; a leading UTF-8 byte order mark is ignored.
// - A puzzle is one line of 81 cells, or a grid of nine rows of nine cells
//   on consecutive lines. Puzzles follow one another.
// - A cell is a digit 1-9 (a given) or an empty mark: 0 . - * x X _ (x and X
//   are one kind). A puzzle uses one kind of empty mark. The full-width
//   forms of ASCII (U+FF01..U+FF5E: digits, '．', '－', '＊', '｜', '＋', ...)
//   and the ideographic space U+3000 read as the ASCII they stand for.
// - Spaces (space, tab, VT, FF), '|', '+' and '-' are borders: they may
//   stand anywhere in a line, and lines of borders only may stand above,
//   between and below the rows of a puzzle.
// - A line holds at most kMaxLineBytes (64 KiB); a longer one, whatever it
//   is, breaks the rule.
// - A blank line separates. A line whose first non-space character is none
//   of the above (a digit, an empty mark, a border) is a title or, with '#',
//   a comment, and is skipped; a grid's rows cannot be split by either.
// - Any other line is puzzle matter and must belong to a puzzle: a line of
//   80 cells, a grid cut short, a stray character inside or after a row, a
//   second kind of empty mark in a puzzle, or border lines away from any
//   puzzle break the rule.
// - '-' is a border or the empty mark. At the first line of each puzzle, the
//   puzzle is read with '-' as a border first and, only if that fails, with
//   '-' as the empty mark. So "+---+" framed grids read as borders, and
//   "1-3--..." lines, whose cells are too few without their dashes, read with
//   '-' as the empty mark. With '-' as the empty mark, a line of dashes only
//   (and borders) is a row of empty cells when it holds exactly nine dashes
//   and no '+', and a border line otherwise ("---+---+---", "-----------").

// A puzzle of a text and the 1-based line of its first row.
struct TextPuzzle {
    Puzzle cells{};
    std::int64_t line = 0;
};

// Where a text breaks the rule: the 1-based line, and what is wrong in a
// few English words ("a grid row has 9 cells; this one has 8").
struct TextError {
    std::int64_t line = 0;
    std::string what;
};

// Walks a text and yields its puzzles in order, up to the end or to the
// first place where the text breaks the rule. The text's lines (TextLines)
// are taken a few lines ahead of the puzzle being read, never all at once
// (a run of border lines is kept as one line).
class PuzzleTextReader {
   public:
    explicit PuzzleTextReader(std::string_view text) : m_lines(text) {}
    explicit PuzzleTextReader(std::istream& in) : m_lines(in) {}
    PuzzleTextReader(const PuzzleTextReader&) = delete;
    PuzzleTextReader& operator=(const PuzzleTextReader&) = delete;

    // The next puzzle. Nothing at the end of the text, or where it breaks
    // the rule: then error() says where and what, and nothing more is read.
    std::optional<TextPuzzle> Next();
    const std::optional<TextError>& error() const { return m_error; }
    // The lines taken from the text so far: all of them once Next() has
    // returned nothing without an error.
    std::int64_t linesRead() const { return m_linesRead; }

    // The most bytes a line may hold, its end not counted. A puzzle line is
    // 81 cells and a few borders; a longer line breaks the rule as soon as
    // this much of it is read, and no more of it is taken or held.
    static constexpr std::size_t kMaxLineBytes = TextLines::kMaxLineBytes;

   private:
    struct Attempt;
    // A line taken from the text, with the border lines folded into it.
    struct WindowLine {
        std::string text;
        bool border = false;      // borders only, whichever way '-' is read
        std::int64_t folded = 0;  // border lines after it, kept as this one
    };
    Attempt Read(bool dashIsEmptyMark);
    const std::string* LineAt(std::size_t index);
    std::int64_t LineNumberOf(std::size_t index) const;
    TextError LongLineError() const;
    void Drop(std::size_t count);

    TextLines m_lines;
    std::vector<std::string> m_spareLines;  // storage of lines dropped, for lines to come
    std::deque<WindowLine> m_window;  // lines taken but not yet read past; the first is line m_windowLine
    std::int64_t m_windowLine = 1;
    std::int64_t m_linesRead = 0;
    std::int64_t m_longLine = 0;  // the line longer than kMaxLineBytes, once met; nothing is read past it
    bool m_afterPuzzle = false;   // the window starts right below a puzzle's rows
    bool m_done = false;
    std::optional<TextError> m_error;
};

// The first puzzle of a text, as paste and drop take it: nothing when the
// text holds no puzzle, or breaks the rule before its first puzzle ends.
std::optional<Puzzle> FirstPuzzleInText(std::string_view text);

}  // namespace vexa
