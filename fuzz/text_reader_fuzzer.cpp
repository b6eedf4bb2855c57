// Any bytes as puzzle text: read by the engine's reader whole and as a
// stream, by vexa-cli from standard input ("-") and from a text file, by
// paste and drop (FirstPuzzleInText), and as a puzzle file (as text when
// its first puzzle reads as text). All must agree:
// the same puzzles on the same lines, or the same first place that breaks
// the rule. Each puzzle read must read back the same from its 81-character
// line and from a framed grid; line ends must not matter; and texts made
// only of blank lines, '#' comments and 81-character lines of one kind of
// empty cell (the old one-puzzle-per-line form) must give exactly those
// lines' puzzles.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/puzzle_input.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_text.h"
#include "support/check.h"

namespace {

using namespace vexa;
using namespace vexa::cli;

// Everything a reader gave for one text.
struct Reading {
    std::vector<TextPuzzle> puzzles;
    std::optional<TextError> error;
    std::int64_t linesRead = 0;
};

Reading ReadAll(PuzzleTextReader& reader) {
    Reading reading;
    while (const auto puzzle = reader.Next()) reading.puzzles.push_back(*puzzle);
    VEXA_FUZZ_CHECK(!reader.Next(), "a reader that has ended gave another puzzle");
    reading.error = reader.error();
    reading.linesRead = reader.linesRead();
    return reading;
}

Reading ReadText(std::string_view text) {
    PuzzleTextReader reader(text);
    return ReadAll(reader);
}

bool SameReading(const Reading& a, const Reading& b) {
    if (a.puzzles.size() != b.puzzles.size() || a.linesRead != b.linesRead) return false;
    for (std::size_t i = 0; i < a.puzzles.size(); ++i) {
        if (a.puzzles[i].cells != b.puzzles[i].cells || a.puzzles[i].line != b.puzzles[i].line) return false;
    }
    if (a.error.has_value() != b.error.has_value()) return false;
    return !a.error || (a.error->line == b.error->line && a.error->what == b.error->what);
}

// The lines of a text as the rule splits them: at LF, CR LF or CR, after a
// leading byte order mark.
std::vector<std::string_view> Lines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + (text.substr(end).starts_with("\r\n") ? 2 : 1));
    }
    return lines;
}

// The old line form alone: each line blank, a '#' comment or 81 cells of
// 1-9 and one of '0' or '.', spaces around. The puzzles of such a text, or
// nothing when it has any other line.
std::optional<std::vector<TextPuzzle>> OldLineForm(std::string_view text) {
    std::vector<TextPuzzle> puzzles;
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        const auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f'; };
        while (!line.empty() && space(line.front())) line.remove_prefix(1);
        while (!line.empty() && space(line.back())) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.size() != 81) return std::nullopt;
        TextPuzzle puzzle;
        bool zeros = false, dots = false;
        for (std::size_t k = 0; k < 81; ++k) {
            const char ch = line[k];
            if (ch != '.' && (ch < '0' || ch > '9')) return std::nullopt;
            zeros = zeros || ch == '0';
            dots = dots || ch == '.';
            puzzle.cells[k] = static_cast<std::int8_t>(ch == '.' ? 0 : ch - '0');
        }
        if (zeros && dots) return std::nullopt;
        puzzle.line = static_cast<std::int64_t>(i + 1);
        puzzles.push_back(puzzle);
    }
    return puzzles;
}

std::string AsLine(const Puzzle& puzzle) {
    std::string line;
    for (const std::int8_t v : puzzle) line += v == 0 ? '.' : static_cast<char>('0' + v);
    return line;
}

std::string AsFramedGrid(const Puzzle& puzzle) {
    const std::string line = AsLine(puzzle);
    std::string grid = "+-------+-------+-------+\n";
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) grid += std::string(c % 3 == 0 ? "| " : "") + line[9 * r + c] + ' ';
        grid += "|\n";
        if (r % 3 == 2) grid += "+-------+-------+-------+\n";
    }
    return grid;
}

void CheckReading(std::string_view text, const Reading& reading) {
    std::int64_t previousLine = 0;
    for (const TextPuzzle& puzzle : reading.puzzles) {
        VEXA_FUZZ_CHECK(puzzle.line > previousLine && puzzle.line <= reading.linesRead,
                        "a puzzle's line is out of order or past the text");
        previousLine = puzzle.line;
        for (const std::int8_t v : puzzle.cells) VEXA_FUZZ_CHECK(v >= 0 && v <= 9, "a text cell is not 0..9");
        const Reading fromLine = ReadText(AsLine(puzzle.cells));
        VEXA_FUZZ_CHECK(!fromLine.error && fromLine.puzzles.size() == 1 && fromLine.puzzles[0].line == 1 &&
                            fromLine.puzzles[0].cells == puzzle.cells,
                        "a puzzle does not read back from its line");
        const Reading fromGrid = ReadText("A title\n" + AsFramedGrid(puzzle.cells));
        VEXA_FUZZ_CHECK(!fromGrid.error && fromGrid.puzzles.size() == 1 && fromGrid.puzzles[0].line == 3 &&
                            fromGrid.puzzles[0].cells == puzzle.cells,
                        "a puzzle does not read back from its framed grid");
    }
    if (reading.error) {
        VEXA_FUZZ_CHECK(reading.error->line >= 1 && reading.error->line <= reading.linesRead,
                        "an error names a line outside the text");
        VEXA_FUZZ_CHECK(!reading.error->what.empty(), "an error says nothing");
    }
    const std::optional<Puzzle> first = FirstPuzzleInText(text);
    VEXA_FUZZ_CHECK(
        first.has_value() == !reading.puzzles.empty() && (!first || *first == reading.puzzles[0].cells),
        "paste and drop take another puzzle than the reader's first");

    if (const auto old = OldLineForm(text)) {
        VEXA_FUZZ_CHECK(!reading.error && reading.puzzles.size() == old->size(),
                        "a text of puzzle lines and comments was not read line by line");
        for (std::size_t i = 0; i < old->size(); ++i) {
            VEXA_FUZZ_CHECK(
                reading.puzzles[i].cells == (*old)[i].cells && reading.puzzles[i].line == (*old)[i].line,
                "a puzzle line was read wrongly");
        }
    }
    if (text.find('\r') == std::string_view::npos) {
        std::string crlf;
        for (const char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        VEXA_FUZZ_CHECK(SameReading(ReadText(crlf), reading), "CR LF line ends read otherwise than LF");
    }
}

// vexa-cli's reading of the same text: the reader's puzzles, or its error
// as FILE:LINE: what, or "no puzzle" at the last line.
void CheckCliRead(const Reading& reading, const std::variant<PuzzleSet, InputError>& read,
                  const std::string& name) {
    if (reading.error) {
        const auto* error = std::get_if<InputError>(&read);
        VEXA_FUZZ_CHECK(error != nullptr, "vexa-cli accepted a text that breaks the rule");
        VEXA_FUZZ_CHECK(
            error->text == name + ":" + std::to_string(reading.error->line) + ": " + reading.error->what,
            "vexa-cli names another place than the reader");
        return;
    }
    if (reading.puzzles.empty()) {
        const auto* error = std::get_if<InputError>(&read);
        VEXA_FUZZ_CHECK(error != nullptr, "input without a puzzle was accepted");
        VEXA_FUZZ_CHECK(
            error->text.rfind(name + ":" + std::to_string(reading.linesRead) + ": no puzzle", 0) == 0,
            "an input without puzzles is reported wrongly");
        return;
    }
    const auto* set = std::get_if<PuzzleSet>(&read);
    VEXA_FUZZ_CHECK(set != nullptr, "well-formed input was refused");
    VEXA_FUZZ_CHECK(set->sources.size() == 1 && set->sources[0] == name, "the source is not named");
    VEXA_FUZZ_CHECK(set->size() == reading.puzzles.size(), "puzzles were lost or invented");
    for (std::size_t i = 0; i < set->size(); ++i) {
        VEXA_FUZZ_CHECK(set->puzzle(i) == reading.puzzles[i].cells &&
                            set->origin(i).line == static_cast<std::uint32_t>(reading.puzzles[i].line) &&
                            set->origin(i).source == 0,
                        "a puzzle differs from the reader's");
    }
}

// A puzzle file (no fuzz input is longer than the part of it looked at):
// read as text when its first puzzle reads as text, else its first 81 bytes,
// each read as a signed byte, whatever the rest holds; refused when shorter.
void CheckPuzzleFileRead(std::string_view bytes, const Reading& reading,
                         const std::variant<PuzzleSet, InputError>& read, const std::string& name) {
    if (FirstPuzzleInText(bytes)) {
        CheckCliRead(reading, read, name);
        return;
    }
    if (bytes.size() < kPuzzleFileSize) {
        const auto* error = std::get_if<InputError>(&read);
        VEXA_FUZZ_CHECK(error != nullptr && error->text == name + ": not a sudoku puzzle file",
                        "a short puzzle file that is no text was not refused");
        return;
    }
    const auto* set = std::get_if<PuzzleSet>(&read);
    VEXA_FUZZ_CHECK(set != nullptr && set->size() == 1, "a readable puzzle file was refused");
    const Puzzle puzzle = set->puzzle(0);
    for (std::size_t k = 0; k < puzzle.size(); ++k) {
        VEXA_FUZZ_CHECK(puzzle[k] == static_cast<std::int8_t>(bytes[k]),
                        "a puzzle file cell differs from its byte");
    }
}

struct Scratch {
    std::filesystem::path dir;
    std::string text, puzzleFile;
    Scratch() {
        // Memory-backed where there is such a folder: rewriting a file on disk
        // for every input would take most of the time.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        dir = base / ("vexa-fuzz-text-reader-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        text = (dir / "input.txt").string();
        puzzleFile = (dir / "input.sdk").string();
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const Reading reading = ReadText(bytes);
    CheckReading(bytes, reading);
    std::istringstream stream(bytes);
    PuzzleTextReader streamReader(stream);
    VEXA_FUZZ_CHECK(SameReading(ReadAll(streamReader), reading), "a stream is read otherwise than its text");

    std::istringstream input(bytes);
    std::streambuf* const stdinBuffer = std::cin.rdbuf(input.rdbuf());
    const auto fromStdin = ReadPuzzles({"-"});
    std::cin.rdbuf(stdinBuffer);
    std::cin.clear();
    CheckCliRead(reading, fromStdin, "-");

    std::ofstream(scratch.text, std::ios::binary | std::ios::trunc) << bytes;
    CheckCliRead(reading, ReadPuzzles({scratch.text}), scratch.text);

    std::ofstream(scratch.puzzleFile, std::ios::binary | std::ios::trunc) << bytes;
    CheckPuzzleFileRead(bytes, reading, ReadPuzzles({scratch.puzzleFile}), scratch.puzzleFile);
    return 0;
}
