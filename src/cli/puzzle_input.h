#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "cli/huge_page_allocator.h"
#include "formats/puzzle.h"

namespace vexa::cli {

// Where a puzzle of a run came from.
struct PuzzleOrigin {
    std::uint32_t source = 0;  // index into PuzzleSet::sources
    std::uint32_t line = 0;    // 1-based line of its first row in a text; 0 for a puzzle file
};

// Every puzzle of a run, in order, read in full before any is analysed.
class PuzzleSet {
   public:
    std::vector<std::string> sources;  // the paths as given ("-" for standard input)

    void Add(const Puzzle& puzzle, PuzzleOrigin origin);
    // Makes room at once for the puzzles of the text file at `path`, a line
    // each, rather than growing (and copying, and touching afresh) the
    // storage step by step as they are read.
    void ReserveForText(const std::string& path);
    std::size_t size() const { return m_stored.size(); }
    Puzzle puzzle(std::size_t index) const;
    PuzzleOrigin origin(std::size_t index) const { return m_stored[index].origin; }

   private:
    // Kept packed: cells that all lie in 0..9 (every text puzzle) take half
    // a byte each, so the 49,158 puzzles of a large set need about 2.7 MB,
    // in huge pages where the system grants them; other cells (a puzzle
    // file may hold any signed byte) are kept whole.
    struct Stored {
        PuzzleOrigin origin;
        std::int32_t wholeIndex;              // into m_whole, or -1 when packed
        std::array<std::uint8_t, 41> packed;  // cell 2i in the low half of byte i, cell 2i+1 in the high half
    };
    std::vector<Stored, HugePageAllocator<Stored>> m_stored;
    std::vector<Puzzle> m_whole;
};

// A reason to analyse nothing: "FILE:LINE: what is wrong", "FILE: cannot
// read: why" for a file that cannot be opened, or "FILE: not a sudoku
// puzzle file".
struct InputError {
    std::string text;
};

// Reads every PUZZLE argument, in order. A puzzle file (IsPuzzleFilePath)
// is read as the load command reads it (formats/puzzle_file_reading.h): as
// text when its first puzzle reads as text, else its first 81 bytes, and
// "FILE: not a sudoku puzzle file" when it is shorter. Anything else, or
// "-" for standard input, is text read by PuzzleTextReader
// (formats/puzzle_text.h): all its puzzles, or the first place where it
// breaks the rule.
std::variant<PuzzleSet, InputError> ReadPuzzles(const std::vector<std::string>& paths);

}  // namespace vexa::cli
