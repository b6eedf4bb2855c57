#include "formats/puzzle_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vexa {
namespace {

constexpr int kRowCells = 9;
constexpr int kGridRows = 9;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kForms =
    " (a puzzle line holds only cells, 1-9 or an empty mark 0 . - * x _, and borders | + - and spaces)";

constexpr bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f'; }

// Folds the full-width forms of ASCII (U+FF01..U+FF5E, EF BC 81..EF BD 9E
// in UTF-8) and the ideographic space U+3000 (E3 80 80) to their ASCII
// characters, as a Japanese input method types digits, dots and borders.
void FoldFullWidthForms(std::string& line) {
    if (std::memchr(line.data(), '\xEF', line.size()) == nullptr &&
        std::memchr(line.data(), '\xE3', line.size()) == nullptr)
        return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < line.size();) {
        const auto b0 = static_cast<unsigned char>(line[i]);
        const auto b1 = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0u;
        const auto b2 = i + 2 < line.size() ? static_cast<unsigned char>(line[i + 2]) : 0u;
        char folded = 0;
        if (b0 == 0xEF && b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF) {
            folded = static_cast<char>(b2 - 0x81 + 0x21);  // U+FF01..U+FF3F: '!'..'_'
        } else if (b0 == 0xEF && b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E) {
            folded = static_cast<char>(b2 - 0x80 + 0x60);  // U+FF40..U+FF5E: '`'..'~'
        } else if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) {
            folded = ' ';
        }
        if (folded != 0) {
            line[out++] = folded;
            i += 3;
        } else {
            line[out++] = line[i++];
        }
    }
    line.resize(out);
}

// The kinds of empty mark; 'x' and 'X' are one kind.
enum MarkKind : std::uint8_t { kNoMark, kZeroMark, kDotMark, kStarMark, kXMark, kUnderscoreMark, kDashMark };

MarkKind MarkOf(char ch, bool dashIsEmptyMark) {
    switch (ch) {
        case '0':
            return kZeroMark;
        case '.':
            return kDotMark;
        case '*':
            return kStarMark;
        case 'x':
        case 'X':
            return kXMark;
        case '_':
            return kUnderscoreMark;
        case '-':
            return dashIsEmptyMark ? kDashMark : kNoMark;
        default:
            return kNoMark;
    }
}

enum class LineStart : std::uint8_t { Blank, Title, Matter };

// Blank, a title or comment (its first non-space character is outside the
// puzzle alphabet), or puzzle matter.
LineStart StartOf(std::string_view line) {
    const std::size_t first = std::find_if_not(line.begin(), line.end(), IsSpace) - line.begin();
    if (first == line.size()) return LineStart::Blank;
    const char ch = line[first];
    const bool inAlphabet = (ch >= '0' && ch <= '9') || MarkOf(ch, true) != kNoMark || ch == '|' || ch == '+';
    return inAlphabet ? LineStart::Matter : LineStart::Title;
}

// Borders only in either reading of '-': no cell, and no row of nine dashes.
bool IsBorderLine(std::string_view line) {
    int dashes = 0;
    bool plus = false;
    bool other = false;
    for (const char ch : line) {
        if (ch == '-') {
            ++dashes;
        } else if (ch == '+' || ch == '|') {
            plus = plus || ch == '+';
            other = true;
        } else if (!IsSpace(ch)) {
            return false;
        }
    }
    return (dashes > 0 || other) && (dashes != kRowCells || plus);
}

// Built by appending: g++ 12 warns falsely (-Wrestrict) about "'" + string.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
}

// A character outside the alphabet, as a message names it: 'c' when it is
// printable ASCII, U+XXXX for other UTF-8 (with the character itself where
// it is visible), "byte 0xNN" otherwise.
std::string Describe(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    char text[48];
    if (lead > 0x20 && lead < 0x7F) return Quoted(rest.substr(0, 1));
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    if (length > rest.size()) length = 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(rest[i]);
        if ((next & 0xC0) != 0x80) length = 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool valid = length > 0 &&
                       code >= (length == 3   ? 0x800u
                                : length == 4 ? 0x10000u
                                              : 0x80u) &&
                       code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid) {
        std::snprintf(text, sizeof text, "byte 0x%02X", lead);
        return text;
    }
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    const bool invisible = code < 0xA0 || (code >= 0x2000 && code <= 0x206F) ||
                           (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF || code >= 0xFFF0;
    if (invisible) return text;
    return Quoted(rest.substr(0, length)) + " (" + text + ")";
}

// An empty mark as it stands in a line.
struct Mark {
    MarkKind kind = kNoMark;
    int column = 0;
    std::string_view text;
};

// One line of puzzle matter read with one reading of '-'.
struct LineRead {
    enum class Kind : std::uint8_t { Border, Cells, Stray } kind = Kind::Border;
    int count = 0;
    Puzzle cells{};     // the first 81 cells
    Mark firstMark;     // the line's first empty mark
    Mark otherMark;     // its first empty mark of another kind than firstMark
    std::string stray;  // with Stray: what is wrong
};

// The usual line, read without a branch per cell: at most 81 cells, each a
// digit 1-9 or one and the same empty mark other than '-', and nothing
// else. False for any other line, which the full reading below then takes;
// for this one it would give the same.
bool ReadPlainCells(std::string_view line, LineRead& read) {
    const std::size_t size = line.size();
    if (size == 0 || size > static_cast<std::size_t>(kCellCount)) return false;
    const auto isGiven = [](char ch) { return static_cast<unsigned char>(ch - '1') < 9; };
    const std::size_t first =
        static_cast<std::size_t>(std::find_if_not(line.begin(), line.end(), isGiven) - line.begin());
    const char mark = first < size ? line[first] : '1';
    if (first < size) {
        const MarkKind kind = MarkOf(mark, false);
        if (kind == kNoMark) return false;
        read.firstMark = {kind, static_cast<int>(first) + 1, line.substr(first, 1)};
    }
    unsigned other = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char ch = line[i];
        const unsigned given = isGiven(ch);  // 0 or 1
        read.cells[i] = static_cast<std::int8_t>(static_cast<unsigned>(ch - '0') * given);
        other |= (given ^ 1u) & static_cast<unsigned>(ch != mark);
    }
    if (other != 0) return false;
    read.kind = LineRead::Kind::Cells;
    read.count = static_cast<int>(size);
    return true;
}

LineRead ReadLine(std::string_view line, bool dashIsEmptyMark) {
    LineRead read;
    if (ReadPlainCells(line, read)) return read;
    read = LineRead{};
    bool hasPlus = false;
    bool hasDigit = false;
    int column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        ++column;
        const char ch = line[i];
        int digit = -1;
        MarkKind mark = kNoMark;
        if (ch >= '1' && ch <= '9') {
            digit = ch - '0';
        } else if ((mark = MarkOf(ch, dashIsEmptyMark)) != kNoMark) {
            digit = 0;
        } else if (IsSpace(ch) || ch == '|' || ch == '-') {
            continue;
        } else if (ch == '+') {
            hasPlus = true;
            continue;
        } else {
            read.kind = LineRead::Kind::Stray;
            read.stray = "unexpected " + Describe(line.substr(i)) + " at column " + std::to_string(column) +
                         std::string(kForms);
            return read;
        }
        if (mark != kNoMark) {
            const Mark here{mark, column, line.substr(i, 1)};
            if (read.firstMark.kind == kNoMark) {
                read.firstMark = here;
            } else if (mark != read.firstMark.kind && read.otherMark.kind == kNoMark) {
                read.otherMark = here;
            }
        }
        hasDigit = hasDigit || digit > 0;
        if (read.count < kCellCount)
            read.cells[static_cast<std::size_t>(read.count)] = static_cast<std::int8_t>(digit);
        ++read.count;
    }
    // With '-' as the empty mark, a line of dashes only is a row of empty
    // cells when it holds nine of them and no '+'; otherwise it is drawn as
    // a border ("---+---+---", "------------").
    const bool dashesOnly = read.firstMark.kind == kDashMark && read.otherMark.kind == kNoMark && !hasDigit;
    if (read.count == 0 || (dashesOnly && (read.count != kRowCells || hasPlus))) return LineRead{};
    read.kind = LineRead::Kind::Cells;
    return read;
}

}  // namespace

// One reading of the puzzle that starts at the window's first line.
struct PuzzleTextReader::Attempt {
    enum class Kind : std::uint8_t { Puzzle, FrameOnly, Error } kind = Kind::Error;
    std::size_t consumed = 0;   // window lines taken, with Puzzle and FrameOnly
    TextPuzzle puzzle;          // with Puzzle; its line is a window index
    std::size_t stop = 0;       // with Error: the window line where the reading failed
    std::size_t errorLine = 0;  // with Error: the window line named
    std::string what;
    bool dashMarks = false;  // the cells read use '-' as their empty mark
};

PuzzleTextReader::Attempt PuzzleTextReader::Read(bool dashIsEmptyMark) {
    Attempt attempt;
    Mark puzzleMark;
    const auto fail = [&](std::size_t stop, std::size_t line, std::string what) {
        attempt.kind = Attempt::Kind::Error;
        attempt.stop = stop;
        attempt.errorLine = line;
        attempt.what = std::move(what);
        attempt.dashMarks = puzzleMark.kind == kDashMark;
        return attempt;
    };
    // A second kind of empty mark in the puzzle, named where it stands.
    const auto secondMark = [&](const LineRead& read) -> std::optional<std::string> {
        if (read.firstMark.kind == kNoMark) return std::nullopt;
        if (puzzleMark.kind == kNoMark) puzzleMark = read.firstMark;
        const Mark& other = read.firstMark.kind != puzzleMark.kind ? read.firstMark : read.otherMark;
        if (other.kind == kNoMark) return std::nullopt;
        return Quoted(other.text) + " at column " + std::to_string(other.column) +
               " is a second kind of empty cell; this puzzle uses " + Quoted(puzzleMark.text);
    };

    // Border lines above the rows, or below the puzzle just read.
    std::size_t i = 0;
    LineRead read;
    for (;; ++i) {
        const std::string* line = LineAt(i);
        if (line == nullptr || StartOf(*line) != LineStart::Matter) {
            if (m_afterPuzzle) {
                attempt.kind = Attempt::Kind::FrameOnly;
                attempt.consumed = i;
                return attempt;
            }
            return fail(
                i, 0, "a border line outside a puzzle (border lines stand above, between or below its rows)");
        }
        read = ReadLine(*line, dashIsEmptyMark);
        if (read.kind != LineRead::Kind::Border) break;
    }

    if (read.kind == LineRead::Kind::Stray) return fail(i, i, read.stray);
    if (auto second = secondMark(read)) return fail(i, i, *second);
    if (read.count == kCellCount) {
        attempt.kind = Attempt::Kind::Puzzle;
        attempt.puzzle = {read.cells, static_cast<std::int64_t>(i)};
        attempt.consumed = i + 1;
        return attempt;
    }
    if (read.count != kRowCells) {
        return fail(
            i, i, "a puzzle line has 81 cells and a grid row 9; this one has " + std::to_string(read.count));
    }
    const std::size_t first = i;
    std::copy_n(read.cells.begin(), kRowCells, attempt.puzzle.cells.begin());
    for (int rows = 1;;) {
        const std::string* line = LineAt(++i);
        if (line == nullptr || StartOf(*line) != LineStart::Matter) {
            return fail(i, first,
                        "a grid has 9 rows; this one ends after " + std::to_string(rows) +
                            (rows == 1 ? " row" : " rows"));
        }
        read = ReadLine(*line, dashIsEmptyMark);
        if (read.kind == LineRead::Kind::Border) continue;
        if (read.kind == LineRead::Kind::Stray) return fail(i, i, read.stray);
        if (auto second = secondMark(read)) return fail(i, i, *second);
        if (read.count != kRowCells) {
            return fail(i, i, "a grid row has 9 cells; this one has " + std::to_string(read.count));
        }
        std::copy_n(read.cells.begin(), kRowCells, attempt.puzzle.cells.begin() + rows * kRowCells);
        if (++rows == kGridRows) {
            attempt.kind = Attempt::Kind::Puzzle;
            attempt.puzzle.line = static_cast<std::int64_t>(first);
            attempt.consumed = i + 1;
            return attempt;
        }
    }
}

std::optional<TextPuzzle> PuzzleTextReader::Next() {
    while (!m_done) {
        const std::string* line = LineAt(0);
        if (line == nullptr) {
            if (m_longLine != 0) m_error = LongLineError();
            m_done = true;
            break;
        }
        if (StartOf(*line) != LineStart::Matter) {
            Drop(1);
            m_afterPuzzle = false;
            continue;
        }
        Attempt attempt = Read(false);
        if (attempt.kind == Attempt::Kind::Error) {
            Attempt dashes = Read(true);
            // Neither reading gives a puzzle: the one that got further says
            // what is wrong, or, where both stop on one line, the one whose
            // empty mark is '-' if it has cells with that mark.
            if (dashes.kind != Attempt::Kind::Error || dashes.stop > attempt.stop ||
                (dashes.stop == attempt.stop && dashes.dashMarks)) {
                attempt = std::move(dashes);
            }
        }
        if (attempt.kind == Attempt::Kind::Error) {
            // A reading that failed where the text seemed to end failed on
            // the line too long to be taken.
            const bool atLongLine = m_longLine != 0 && attempt.stop == m_window.size();
            m_error = atLongLine ? LongLineError()
                                 : TextError{LineNumberOf(attempt.errorLine), std::move(attempt.what)};
            m_done = true;
            break;
        }
        if (attempt.kind == Attempt::Kind::Puzzle) {
            attempt.puzzle.line = LineNumberOf(static_cast<std::size_t>(attempt.puzzle.line));
        }
        Drop(attempt.consumed);
        m_afterPuzzle = attempt.kind == Attempt::Kind::Puzzle;
        if (attempt.kind == Attempt::Kind::FrameOnly) continue;
        return attempt.puzzle;
    }
    return std::nullopt;
}

const std::string* PuzzleTextReader::LineAt(std::size_t index) {
    while (m_window.size() <= index) {
        // Nothing is read past a line too long to be taken.
        if (m_longLine != 0) return nullptr;
        // A line's storage is taken over from a line dropped before, so that
        // reading a long text allocates nothing line by line.
        std::string line;
        if (!m_spareLines.empty()) {
            line = std::move(m_spareLines.back());
            m_spareLines.pop_back();
        }
        const TextLines::Taken taken = m_lines.Take(line);
        if (taken != TextLines::Taken::Line) {
            m_spareLines.push_back(std::move(line));
            if (taken == TextLines::Taken::TooLong) m_longLine = m_linesRead + 1;
            return nullptr;
        }
        if (m_linesRead == 0 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        FoldFullWidthForms(line);
        ++m_linesRead;
        // Both readings skip a border line alike, and no message quotes one:
        // a run of them is kept as its first, so that it takes no memory.
        const bool border = IsBorderLine(line);
        if (border && !m_window.empty() && m_window.back().border) {
            ++m_window.back().folded;
            m_spareLines.push_back(std::move(line));
            continue;
        }
        m_window.push_back({std::move(line), border, 0});
    }
    return &m_window[index].text;
}

std::int64_t PuzzleTextReader::LineNumberOf(std::size_t index) const {
    std::int64_t line = m_windowLine + static_cast<std::int64_t>(index);
    for (std::size_t i = 0; i < index; ++i) line += m_window[i].folded;
    return line;
}

TextError PuzzleTextReader::LongLineError() const {
    return {m_longLine,
            "a line of more than " + std::to_string(kMaxLineBytes) + " bytes; no puzzle line is that long"};
}

void PuzzleTextReader::Drop(std::size_t count) {
    m_windowLine = LineNumberOf(count);
    for (std::size_t i = 0; i < count; ++i) m_spareLines.push_back(std::move(m_window[i].text));
    m_window.erase(m_window.begin(), m_window.begin() + static_cast<std::ptrdiff_t>(count));
}

std::optional<Puzzle> FirstPuzzleInText(std::string_view text) {
    PuzzleTextReader reader(text);
    if (auto puzzle = reader.Next()) return puzzle->cells;
    return std::nullopt;
}

}  // namespace vexa
