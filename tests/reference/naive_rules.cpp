// The rules of levels 0 to 2 and the grid transfer in their naive form:
// every peer of every cell looked at one by one, every candidate flag read
// one by one, every number read by the C library's own scan. The
// yardstick for the program's faster forms of the same rules.
#include "reference/naive_rules.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string>

namespace vexa::reference {
namespace {

// Stands for a character that is neither a digit, a sign nor white space:
// any non-ASCII character but a full-width digit ends the number there.
constexpr char kNoNumberPart = '\x01';

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first `count` characters of a box's text as the C library's number
// scans can take them: ASCII as it is, each full-width digit (U+FF10..U+FF19,
// EF BC 90..99) as the ASCII digit it looks like, anything else (and the
// stray continuation bytes after a character) as kNoNumberPart. A character
// is a byte with the continuation bytes that follow it.
std::string AsciiForScan(std::string_view utf8Text, int count) {
    std::string ascii;
    std::size_t next = 0;
    for (int seen = 0; seen < count && next < utf8Text.size(); ++seen) {
        const std::size_t start = next;
        next = start + 1;
        while (next < utf8Text.size() && IsContinuationByte(utf8Text[next])) ++next;
        const std::string_view character = utf8Text.substr(start, next - start);
        std::size_t used = 1;
        if (character.size() >= 3 && character.substr(0, 2) == "\xEF\xBC" &&
            static_cast<unsigned char>(character[2]) >= 0x90 &&
            static_cast<unsigned char>(character[2]) <= 0x99) {
            ascii += static_cast<char>('0' + (static_cast<unsigned char>(character[2]) - 0x90));
            used = 3;
        } else if (static_cast<unsigned char>(character[0]) < 0x80) {
            ascii += character[0];
        } else {
            ascii += kNoNumberPart;
        }
        if (character.size() > used) ascii += kNoNumberPart;
    }
    return ascii;
}

}  // namespace

std::int32_t ReadCellNumber(std::string_view utf8Text) {
    // atoi is strtol in base 10: white space as the C locale's isspace sees
    // it, one sign, digits. A NUL in the text ends the C string there, as it
    // ends the number. Five characters hold no number beyond 32 bits.
    const std::string ascii = AsciiForScan(utf8Text, 5);
    return static_cast<std::int32_t>(std::strtol(ascii.c_str(), nullptr, 10));
}

IntText FormatInt(std::int32_t value) {
    IntText text{};
    const auto result = std::to_chars(text.chars, text.chars + sizeof text.chars, value);
    text.length = static_cast<std::uint8_t>(result.ptr - text.chars);
    return text;
}

void ShowGrid(const Board& board, DialogView& view) {
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t value = board.cells[k].value;
        if (value != 0) view.SetCellText(k, FormatInt(value).view());
    }
    view.SetLevelText(LevelBox::Solve, FormatInt(board.solveLevel).view());
    view.SetLevelText(LevelBox::Problem, FormatInt(board.problemLevel).view());
}

void ReadGridFromEdits(Board& board, DialogView& view) {
    for (int k = 0; k < kCellCount; ++k) board.cells[k].value = ReadCellNumber(view.GetCellText(k));
}

namespace {
void ExcludeDigitOf(const Cell& peer, Cell& target) {
    if (peer.given && IsDigit(peer.value)) Exclude(target, peer.value);
}

void Place(Cell& cell, int digit, bool& placed) {
    cell.value = digit;
    cell.found = 1;
    placed = true;
}

bool NakedSingles(Board& board) {
    bool placed = false;
    for (Cell& cell : board.cells) {
        if (cell.given) continue;
        int count = 0;
        int digit = 0;
        for (int d = 1; d <= 9; ++d) {
            if (IsCandidate(cell, d)) {
                ++count;
                digit = d;
            }
        }
        if (count == 1) Place(cell, digit, placed);
    }
    return placed;
}

// Hidden singles in one unit. `cellAt(pos)` is the record the sweep reads for
// position 0..8 of the unit; `target(pos)` is the cells record it writes.
// All counts are complete before the first digit of the unit is written, and
// digits are written in ascending order.
template <typename CellAt, typename Target>
bool HiddenSinglesInUnit(CellAt cellAt, Target target) {
    std::array<int, 10> count{};
    std::array<int, 10> lastPos{};
    for (int pos = 0; pos < 9; ++pos) {
        const Cell& cell = cellAt(pos);
        if (cell.given) continue;
        for (int d = 1; d <= 9; ++d) {
            if (IsCandidate(cell, d)) {
                ++count[d];
                lastPos[d] = pos;
            }
        }
    }
    bool placed = false;
    for (int d = 1; d <= 9; ++d) {
        if (count[d] == 1) Place(target(lastPos[d]), d, placed);
    }
    return placed;
}

}  // namespace

void MarkCandidates(MirroredBoard& board) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            Cell& cell = board.cells[9 * r + c];
            if (cell.given) continue;
            for (int i = 0; i < 9; ++i) ExcludeDigitOf(board.cells[9 * i + c], cell);
            for (int j = 0; j < 9; ++j) ExcludeDigitOf(board.cells[9 * r + j], cell);
            const int b = BoxOf(r, c);
            for (int p = 0; p < 9; ++p) ExcludeDigitOf(board.boxCells[9 * b + p], cell);
        }
    }
}

bool ApplySingles(MirroredBoard& board, DialogView& view) {
    board.RefreshBoxMirror();
    auto& cells = board.cells;
    auto& mirror = board.boxCells;

    bool placed = NakedSingles(board);
    for (int r = 0; r < 9; ++r) {
        auto rowCell = [&](int c) -> Cell& { return cells[9 * r + c]; };
        placed |= HiddenSinglesInUnit(rowCell, rowCell);
    }
    for (int c = 0; c < 9; ++c) {
        auto columnCell = [&](int i) -> Cell& { return cells[9 * i + c]; };
        placed |= HiddenSinglesInUnit(columnCell, columnCell);
    }
    for (int b = 0; b < 9; ++b) {
        auto mirrorCell = [&](int p) -> const Cell& { return mirror[9 * b + p]; };
        auto twin = [&](int p) -> Cell& { return cells[MirroredBoard::CellIndex(mirror[9 * b + p])]; };
        placed |= HiddenSinglesInUnit(mirrorCell, twin);
    }

    if (placed) reference::ShowGrid(board, view);
    view.RequestRepaint();
    return placed;
}

}  // namespace vexa::reference
