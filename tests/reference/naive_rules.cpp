// The rules of levels 0 to 2 and the grid transfer in their naive form:
// every peer of every cell looked at one by one, every candidate flag read
// one by one, every number scanned character by character. The yardstick
// for the program's faster forms of the same rules.
#include "reference/naive_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace vexa::reference {
namespace {

// White space as the C locale's isspace sees it.
constexpr bool IsCSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

struct Scan {
    bool hasDigits = false;
    std::int32_t value = 0;
};

// A Japanese input method types the full-width digits U+FF10..U+FF19 (UTF-8
// EF BC 90..99); they count as the digits they look like.
constexpr bool IsFullWidthDigit(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC' &&
           static_cast<unsigned char>(text[i + 2]) >= 0x90 && static_cast<unsigned char>(text[i + 2]) <= 0x99;
}
// The digit that starts at byte i, ASCII or full-width, or -1.
constexpr int DigitAt(std::string_view text, std::size_t i) {
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') return text[i] - '0';
    if (IsFullWidthDigit(text, i)) return static_cast<unsigned char>(text[i + 2]) - 0x90;
    return -1;
}
constexpr std::size_t DigitLength(std::string_view text, std::size_t i) {
    return IsFullWidthDigit(text, i) ? 3 : 1;
}

// Shared front end of atoi and "%d": white space, sign, digits. Accumulates
// in 64 bits and saturates, so no input length can overflow.
Scan ScanLeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    Scan scan;
    for (int digit; (digit = DigitAt(text, i)) >= 0; i += DigitLength(text, i)) {
        scan.hasDigits = true;
        magnitude = std::min<std::int64_t>(magnitude * 10 + digit, kLimit);
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    scan.value = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        signedValue, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    return scan;
}

}  // namespace
std::string_view FirstCharacters(std::string_view utf8Text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < utf8Text.size() && seen < count; ++seen) {
        ++i;  // lead byte
        while (i < utf8Text.size() && (static_cast<unsigned char>(utf8Text[i]) & 0xC0) == 0x80) ++i;
    }
    return utf8Text.substr(0, i);
}
std::int32_t ReadCellNumber(std::string_view utf8Text) {
    return ScanLeadingInteger(FirstCharacters(utf8Text, 5)).value;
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
