#include "engine/puzzle_text.h"

#include <algorithm>
#include <bit>

namespace vexa {
namespace {

constexpr int kRowCells = 9;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class DashReading : std::uint8_t { Border, EmptyMarker };

// One bit for each kind of empty marker.
enum MarkerKind : std::uint8_t {
    kZeroMarker = 1 << 0,
    kDotMarker = 1 << 1,
    kStarMarker = 1 << 2,
    kXMarker = 1 << 3,
    kUnderscoreMarker = 1 << 4,
    kDashMarker = 1 << 5,
};

enum class LineKind : std::uint8_t { Blank, Border, Cells, Text };

// One line read as grid cells. Lines longer than a puzzle keep only their
// first 81 cells; such a line is no puzzle anyway.
struct LineCells {
    LineKind kind = LineKind::Blank;
    int count = 0;
    std::uint8_t markers = 0;
    PuzzleDigits digits{};
};

// Splits a text into lines at LF, CR LF or CR.
class LineCursor {
   public:
    explicit LineCursor(std::string_view text) : m_rest(text) {}

    bool Next(std::string_view& line) {
        if (m_rest.empty()) return false;
        const std::size_t end = m_rest.find_first_of("\r\n");
        line = m_rest.substr(0, end);
        if (end == std::string_view::npos) {
            m_rest = {};
        } else {
            const bool crlf = m_rest[end] == '\r' && end + 1 < m_rest.size() && m_rest[end + 1] == '\n';
            m_rest.remove_prefix(end + (crlf ? 2 : 1));
        }
        return true;
    }
    std::string_view Rest() const { return m_rest; }

   private:
    std::string_view m_rest;
};

constexpr bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f'; }

// The marker kind of an empty-cell character, or 0 when it is none.
constexpr std::uint8_t MarkerOf(char ch, DashReading reading) {
    switch (ch) {
        case '0':
            return kZeroMarker;
        case '.':
            return kDotMarker;
        case '*':
            return kStarMarker;
        case 'x':
        case 'X':
            return kXMarker;
        case '_':
            return kUnderscoreMarker;
        case '-':
            return reading == DashReading::EmptyMarker ? kDashMarker : 0;
        default:
            return 0;
    }
}

LineCells ReadLine(std::string_view line, DashReading reading) {
    LineCells cells;
    bool border = false;
    bool hasPlus = false;
    bool hasDigit = false;
    for (const char ch : line) {
        std::int8_t digit = 0;
        if (ch >= '1' && ch <= '9') {
            digit = static_cast<std::int8_t>(ch - '0');
            hasDigit = true;
        } else if (const std::uint8_t marker = MarkerOf(ch, reading); marker != 0) {
            cells.markers |= marker;
        } else if (ch == '|' || ch == '+' || ch == '-') {
            border = true;
            hasPlus = hasPlus || ch == '+';
            continue;
        } else if (IsSpace(ch)) {
            continue;
        } else {
            cells.kind = LineKind::Text;
            return cells;
        }
        if (cells.count < kCellCount) cells.digits[static_cast<std::size_t>(cells.count)] = digit;
        ++cells.count;
    }
    // With '-' as the empty marker, a line of dashes only is a row of empty
    // cells when it holds nine of them and no '+'; otherwise it is drawn as
    // a border ("---+---+---", "------------").
    if (reading == DashReading::EmptyMarker && cells.markers == kDashMarker && !hasDigit &&
        (cells.count != kRowCells || hasPlus)) {
        cells = LineCells{};
        cells.kind = LineKind::Border;
        return cells;
    }
    cells.kind = cells.count > 0 ? LineKind::Cells : (border ? LineKind::Border : LineKind::Blank);
    return cells;
}

// A puzzle has digits and at most one kind of empty marker.
std::optional<PuzzleDigits> Accepted(const PuzzleDigits& digits, std::uint8_t markers) {
    if (std::popcount(markers) > 1) return std::nullopt;
    return digits;
}

// The puzzle whose first row is the first line of `text`, if there is one.
std::optional<PuzzleDigits> PuzzleAt(std::string_view text, DashReading reading) {
    LineCursor lines(text);
    std::string_view line;
    lines.Next(line);
    const LineCells first = ReadLine(line, reading);
    if (first.kind != LineKind::Cells) return std::nullopt;
    if (first.count == kCellCount) return Accepted(first.digits, first.markers);
    if (first.count != kRowCells) return std::nullopt;

    PuzzleDigits digits{};
    std::uint8_t markers = 0;
    LineCells row = first;
    for (int rows = 0;;) {
        std::copy_n(row.digits.begin(), kRowCells, digits.begin() + rows * kRowCells);
        markers |= row.markers;
        if (++rows == kRowCells) return Accepted(digits, markers);
        do {
            if (!lines.Next(line)) return std::nullopt;
            row = ReadLine(line, reading);
        } while (row.kind == LineKind::Border);
        if (row.kind != LineKind::Cells || row.count != kRowCells) return std::nullopt;
    }
}

}  // namespace

std::optional<PuzzleDigits> FindPuzzleInText(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    LineCursor lines(text);
    std::string_view rest = text;
    std::string_view line;
    while (lines.Next(line)) {
        for (const DashReading reading : {DashReading::Border, DashReading::EmptyMarker}) {
            if (auto puzzle = PuzzleAt(rest, reading)) return puzzle;
        }
        rest = lines.Rest();
    }
    return std::nullopt;
}

}  // namespace vexa
