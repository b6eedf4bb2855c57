/*
 * Tries the head as text first, and falls back to raw cell bytes only when its whole lines give no
 * puzzle.
 */
#include "formats/puzzle_file_reading.h"

#include <optional>
#include <span>

#include "formats/puzzle_file.h"
#include "formats/puzzle_text.h"

namespace vexa {

std::string_view WholeLinesOf(std::string_view head, bool wholeFile) {
    if (wholeFile) return head;
    const std::size_t lastEnd = head.find_last_of("\r\n");
    // A cut head "12\n34" keeps "12\n"; one without a line end gives no text at all.
    return lastEnd == std::string_view::npos ? std::string_view() : head.substr(0, lastEnd + 1);
}

PuzzleFileReading ReadPuzzleFileHead(std::string_view head, bool wholeFile) {
    if (const std::optional<Puzzle> text = FirstPuzzleInText(WholeLinesOf(head, wholeFile))) {
        return {PuzzleFileKind::Text, *text};
    }
    // A shorter file holds no whole puzzle: refused rather than read in part.
    if (head.size() < kPuzzleFileSize) return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(head.data());
    // The size check above guarantees the 81 bytes this span covers; later bytes are ignored.
    return {PuzzleFileKind::Bytes, DecodePuzzleFile(std::span(bytes, kPuzzleFileSize))};
}

}  // namespace vexa
