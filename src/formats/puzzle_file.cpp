/*
 * Converts between raw file bytes, the signed-byte puzzle and the board's cell values, without
 * checking that a value is within 0..9.
 */
#include "formats/puzzle_file.h"

#include <algorithm>

namespace vexa {

bool IsPuzzleFilePath(std::string_view path) {
    if (path.size() < 4) return false;
    const std::string_view ext = path.substr(path.size() - 4);
    // Setting bit 0x20 turns 'S' (0x53) into 's' (0x73), so ".SDK" matches too.
    return ext[0] == '.' && (ext[1] | 0x20) == 's' && (ext[2] | 0x20) == 'd' && (ext[3] | 0x20) == 'k';
}

Puzzle DecodePuzzleFile(std::span<const std::uint8_t> bytes) {
    Puzzle puzzle{};
    const std::size_t covered = std::min(bytes.size(), kPuzzleFileSize);
    for (std::size_t k = 0; k < covered; ++k) puzzle[k] = static_cast<std::int8_t>(bytes[k]);
    return puzzle;
}

PuzzleFileBytes EncodePuzzleFile(const Board& board) {
    PuzzleFileBytes bytes{};
    for (int k = 0; k < kCellCount; ++k) {
        // Going through unsigned keeps just the low byte: -1 becomes 0xFF, 300 becomes 0x2C.
        bytes[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(board.cells[k].value) & 0xFFu);
    }
    return bytes;
}

void StoreCellValues(Board& board, const Puzzle& puzzle) {
    for (int k = 0; k < kCellCount; ++k) board.cells[k].value = puzzle[k];
}

}  // namespace vexa
