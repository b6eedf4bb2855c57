#include "cli/puzzle_input.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include "engine/puzzle_file.h"

namespace vexa::cli {
namespace {

constexpr bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Describe(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + ch + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return std::string("byte ") + hex;
}

std::string Located(const std::string& path, std::uint32_t line, const std::string& problem) {
    return path + ":" + std::to_string(line) + ": " + problem;
}

// Opens a named input, or says why it cannot be read.
std::variant<std::ifstream, InputError> OpenInput(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return InputError{Located(path, 0, "cannot read: it is a folder, not a file")};
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return InputError{Located(path, 0, std::string("cannot read: ") + std::strerror(errno))};
    return in;
}

// An 81-byte puzzle file, read as the load command reads it.
std::variant<Puzzle, InputError> ReadPuzzleFile(const std::string& path, std::uint32_t source,
                                                std::FILE* warnings) {
    auto opened = OpenInput(path);
    if (auto* error = std::get_if<InputError>(&opened)) return *error;
    auto& in = std::get<std::ifstream>(opened);
    std::array<char, kPuzzleFileSize> bytes{};
    in.read(bytes.data(), bytes.size());
    if (in.bad()) return InputError{Located(path, 0, std::string("read error: ") + std::strerror(errno))};
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got < kPuzzleFileSize) {
        std::fprintf(warnings, "%s: warning: puzzle file has only %zu of 81 bytes; the cells after them are empty\n",
                     path.c_str(), got);
    }
    Puzzle puzzle;
    puzzle.source = source;
    const CellValues values = DecodePuzzleFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), got));
    for (int k = 0; k < 81; ++k) puzzle.values[k] = static_cast<std::int8_t>(values[k]);
    return puzzle;
}

std::optional<InputError> ReadTextPuzzles(std::istream& in, const std::string& path, std::uint32_t source,
                                          PuzzleSet& out) {
    std::string line;
    std::uint32_t lineNumber = 0;
    const std::size_t before = out.size();
    while (std::getline(in, line)) {
        ++lineNumber;
        Puzzle puzzle;
        const LineParse parse = ParsePuzzleLine(line, puzzle.values);
        if (parse.kind == LineParse::Kind::Malformed) return InputError{Located(path, lineNumber, parse.problem)};
        if (parse.kind == LineParse::Kind::Skip) continue;
        puzzle.line = lineNumber;
        puzzle.source = source;
        out.Add(puzzle);
    }
    if (in.bad()) return InputError{Located(path, lineNumber + 1, std::string("read error: ") + std::strerror(errno))};
    if (out.size() == before) {
        return InputError{Located(path, lineNumber, "no puzzle in this input (only blank or comment lines)")};
    }
    return std::nullopt;
}

}  // namespace

void PuzzleSet::Add(const Puzzle& puzzle) {
    Stored stored{puzzle.line, puzzle.source, -1, {}};
    const bool packable = std::all_of(puzzle.values.begin(), puzzle.values.end(),
                                      [](std::int8_t v) { return v >= 0 && v <= 9; });
    if (packable) {
        for (int k = 0; k < 81; ++k)
            stored.packed[k / 2] |= static_cast<std::uint8_t>(puzzle.values[k] << (4 * (k % 2)));
    } else {
        stored.wholeIndex = static_cast<std::int32_t>(m_whole.size());
        m_whole.push_back(puzzle.values);
    }
    m_stored.push_back(stored);
}

Puzzle PuzzleSet::operator[](std::size_t index) const {
    const Stored& stored = m_stored[index];
    Puzzle puzzle;
    puzzle.line = stored.line;
    puzzle.source = stored.source;
    if (stored.wholeIndex >= 0) {
        puzzle.values = m_whole[static_cast<std::size_t>(stored.wholeIndex)];
    } else {
        for (int k = 0; k < 81; ++k)
            puzzle.values[k] = static_cast<std::int8_t>((stored.packed[k / 2] >> (4 * (k % 2))) & 0xF);
    }
    return puzzle;
}

bool IsPuzzleFilePath(std::string_view path) {
    if (path.size() < 4) return false;
    std::string_view ext = path.substr(path.size() - 4);
    return ext[0] == '.' && (ext[1] | 0x20) == 's' && (ext[2] | 0x20) == 'd' && (ext[3] | 0x20) == 'k';
}

LineParse ParsePuzzleLine(std::string_view rawLine, std::array<std::int8_t, 81>& values) {
    const std::string_view line = Trim(rawLine);
    if (line.empty() || line.front() == '#') return {};
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        const bool isCell = (ch >= '0' && ch <= '9') || ch == '.';
        if (!isCell) {
            return {LineParse::Kind::Malformed, "unexpected " + Describe(ch) + " at column " + std::to_string(i + 1) +
                                                    " (a cell is 1-9 for a given, 0 or . for empty)"};
        }
        if (i < values.size()) values[i] = static_cast<std::int8_t>(ch == '.' ? 0 : ch - '0');
    }
    if (line.size() != 81) {
        return {LineParse::Kind::Malformed,
                "a puzzle line has exactly 81 cells, this one has " + std::to_string(line.size())};
    }
    return {LineParse::Kind::Puzzle, {}};
}

std::variant<PuzzleSet, InputError> ReadPuzzles(const std::vector<std::string>& paths, std::FILE* warnings) {
    PuzzleSet set;
    for (const std::string& path : paths) {
        const auto source = static_cast<std::uint32_t>(set.sources.size());
        set.sources.push_back(path);
        if (path == "-") {
            if (auto error = ReadTextPuzzles(std::cin, "-", source, set)) return *error;
            continue;
        }
        if (IsPuzzleFilePath(path)) {
            auto read = ReadPuzzleFile(path, source, warnings);
            if (auto* error = std::get_if<InputError>(&read)) return *error;
            set.Add(std::get<Puzzle>(read));
            continue;
        }
        auto opened = OpenInput(path);
        if (auto* error = std::get_if<InputError>(&opened)) return *error;
        if (auto error = ReadTextPuzzles(std::get<std::ifstream>(opened), path, source, set)) return *error;
    }
    return set;
}

}  // namespace vexa::cli
