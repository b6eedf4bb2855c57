/*
 * Converts cell values to and from a puzzle file's one byte per cell.
 */
#include "engine/puzzle_file.h"

#include <algorithm>

namespace vexa {

CellValues DecodePuzzleFile(std::span<const std::uint8_t> bytes) {
    CellValues values{};
    // A short file leaves the remaining cells 0; bytes beyond kPuzzleFileSize are ignored.
    const std::size_t covered = std::min(bytes.size(), kPuzzleFileSize);
    for (std::size_t k = 0; k < covered; ++k) values[k] = static_cast<std::int8_t>(bytes[k]);
    return values;
}

PuzzleFileBytes EncodePuzzleFile(const Board& board) {
    PuzzleFileBytes bytes{};
    for (int k = 0; k < kCellCount; ++k) {
        // Keeps the low 8 bits: -1 becomes 0xFF, which DecodePuzzleFile reads back as -1.
        bytes[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(board.cells[k].value) & 0xFFu);
    }
    return bytes;
}

void StoreCellValues(Board& board, const CellValues& values) {
    for (int k = 0; k < kCellCount; ++k) board.cells[k].value = values[k];
}

}  // namespace vexa
