// Any bytes as vexa-cli input: as standard input ("-"), as a text file and
// as a puzzle file. The reader must accept exactly the inputs whose every
// line is blank, a comment or an 81-cell puzzle, keep those puzzles in order,
// and otherwise name the first bad line.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/puzzle_input.h"
#include "engine/puzzle_file.h"
#include "support/check.h"

namespace {

using namespace vexa;
using namespace vexa::cli;

// What one line must parse as, from the reader's contract alone.
struct ExpectedLine {
    LineParse::Kind kind = LineParse::Kind::Skip;
    std::size_t badColumn = 0;  // 1-based, with Malformed; 0 when the length is what is wrong
};

constexpr bool IsBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
constexpr bool IsCellChar(char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }

ExpectedLine Expect(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return {};
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!IsCellChar(line[i])) return {LineParse::Kind::Malformed, i + 1};
    }
    if (line.size() != 81) return {LineParse::Kind::Malformed, 0};
    return {LineParse::Kind::Puzzle, 0};
}

// The lines as std::getline hands them out.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

void CheckTextRead(std::string_view text, const std::variant<PuzzleSet, InputError>& read,
                   const std::string& name) {
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<Puzzle> expected;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ExpectedLine want = Expect(lines[i]);
        Puzzle puzzle;
        const LineParse got = ParsePuzzleLine(lines[i], puzzle.values);
        VEXA_FUZZ_CHECK(got.kind == want.kind, "a line parsed as the wrong kind");
        const std::string lineNumber = std::to_string(i + 1);
        if (want.kind == LineParse::Kind::Malformed) {
            if (want.badColumn > 0) {
                VEXA_FUZZ_CHECK(got.problem.find(" at column " + std::to_string(want.badColumn) + " ") !=
                                    std::string::npos,
                                "a bad character is reported at the wrong column");
            }
            const auto* error = std::get_if<InputError>(&read);
            VEXA_FUZZ_CHECK(error != nullptr, "input with a malformed line was accepted");
            VEXA_FUZZ_CHECK(error->text == name + ":" + lineNumber + ": " + got.problem,
                            "the error does not name the first bad line");
            return;
        }
        if (want.kind == LineParse::Kind::Skip) continue;
        for (int k = 0; k < 81; ++k) {
            const char ch = lines[i].substr(lines[i].find_first_not_of(" \t\n\v\f\r"))[k];
            VEXA_FUZZ_CHECK(puzzle.values[k] == (ch == '.' ? 0 : ch - '0'), "a cell was read wrongly");
        }
        puzzle.line = static_cast<std::uint32_t>(i + 1);
        expected.push_back(puzzle);
    }
    if (expected.empty()) {
        const auto* error = std::get_if<InputError>(&read);
        VEXA_FUZZ_CHECK(error != nullptr, "input without a puzzle was accepted");
        VEXA_FUZZ_CHECK(error->text.rfind(name + ":" + std::to_string(lines.size()) + ": no puzzle", 0) == 0,
                        "an input without puzzles is reported wrongly");
        return;
    }
    const auto* set = std::get_if<PuzzleSet>(&read);
    VEXA_FUZZ_CHECK(set != nullptr, "well-formed input was refused");
    VEXA_FUZZ_CHECK(set->sources.size() == 1 && set->sources[0] == name, "the source is not named");
    VEXA_FUZZ_CHECK(set->size() == expected.size(), "puzzles were lost or invented");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        VEXA_FUZZ_CHECK((*set)[i].values == expected[i].values &&
                            (*set)[i].line == expected[i].line && (*set)[i].source == 0,
                        "a puzzle differs from its line");
    }
}

// A puzzle file: the first 81 bytes, sign-extended, whatever the rest holds.
void CheckPuzzleFileRead(std::string_view bytes, const std::variant<PuzzleSet, InputError>& read) {
    const auto* set = std::get_if<PuzzleSet>(&read);
    VEXA_FUZZ_CHECK(set != nullptr && set->size() == 1, "a readable puzzle file was refused");
    const CellValues values =
        DecodePuzzleFile({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    for (int k = 0; k < kCellCount; ++k) {
        VEXA_FUZZ_CHECK((*set)[0].values[k] == values[k], "a puzzle file cell differs from its byte");
    }
}

struct Scratch {
    std::filesystem::path dir;
    std::string text, puzzleFile;
    std::FILE* warnings;
    Scratch() {
        // Memory-backed where there is such a folder: rewriting a file on disk
        // for every input would take most of the time.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        dir = base / ("vexa-fuzz-text-reader-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        text = (dir / "input.txt").string();
        puzzleFile = (dir / "input.sdk").string();
        warnings = std::fopen("/dev/null", "w");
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

    std::istringstream input(bytes);
    std::streambuf* const stdinBuffer = std::cin.rdbuf(input.rdbuf());
    const auto fromStdin = ReadPuzzles({"-"}, scratch.warnings);
    std::cin.rdbuf(stdinBuffer);
    std::cin.clear();
    CheckTextRead(bytes, fromStdin, "-");

    std::ofstream(scratch.text, std::ios::binary | std::ios::trunc) << bytes;
    CheckTextRead(bytes, ReadPuzzles({scratch.text}, scratch.warnings), scratch.text);

    std::ofstream(scratch.puzzleFile, std::ios::binary | std::ios::trunc) << bytes;
    CheckPuzzleFileRead(bytes, ReadPuzzles({scratch.puzzleFile}, scratch.warnings));
    return 0;
}
