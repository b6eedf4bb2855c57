/*
 * Finds givens that cannot stand and prints a warning line for each problem. GivenProblems first
 * asks GivensStand, which answers yes or no from bit masks without building any text. A puzzle
 * that fails is gone through again, for values out of range and then, through GridConflicts, for
 * repeated digits. WarnAboutGivens puts the source and the puzzle's number before each text.
 */
#include "cli/given_warnings.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "board/cell.h"
#include "board/cell_set.h"
#include "board/vector_ops.h"
#include "presentation/conflicts.h"

namespace vexa::cli {
namespace {

// How many cells hold a repeated digit: 2 to 9.
constexpr std::array<std::string_view, 10> kCountWords{"",     "",    "two",   "three", "four",
                                                       "five", "six", "seven", "eight", "nine"};

std::string_view UnitWord(PairUnit kind) {
    switch (kind) {
        case PairUnit::Row:
            return "row";
        case PairUnit::Column:
            return "column";
        case PairUnit::Box:
            break;
    }
    return "box";
}

// The rows, columns and boxes of each cell as 27 units: rows 0..8,
// columns 9..17, boxes 18..26.
constexpr std::array<std::array<std::uint8_t, 3>, kCellCount> kUnitsOfCell = [] {
    std::array<std::array<std::uint8_t, 3>, kCellCount> units{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Cell 40, for example, lies in row unit 4 and in column unit 9 + 4 = 13. The offsets keep
        // the three kinds apart, so one array of 27 masks serves them all.
        units[static_cast<std::size_t>(cell)] = {static_cast<std::uint8_t>(cell / 9),
                                                 static_cast<std::uint8_t>(9 + cell % 9),
                                                 static_cast<std::uint8_t>(18 + BoxOfCell(cell))};
    }
    return units;
}();

// The cells that hold anything but 0.
CellSet FilledCells(const Puzzle& puzzle) {
#if VEXA_VECTOR
    const auto sixteen = [&](int first) {
        const __m128i cells = vec::Load(&puzzle[static_cast<std::size_t>(first)]);
        // The compare marks the cells that are 0, so the mask is inverted to mark the filled ones.
        // The inversion also sets the bits above the sixteen, which CellsBySixteen must disregard.
        return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(cells, _mm_setzero_si128())));
    };
    // Five steps of sixteen cover 80 cells; the last of the 81 is tested by itself, so no load
    // reaches past the array.
    return CellsBySixteen(sixteen, puzzle[kCellCount - 1] != 0);
#else
    return CellsWhere([&](int cell) { return puzzle[static_cast<std::size_t>(cell)] != 0; });
#endif
}

// Whether every value lies in 0..9 and no digit stands twice in a unit.
// The givens of every puzzle of a run are checked before any is analysed,
// and nearly all stand: so a quick pass over the filled cells first, with
// a bit per digit and unit.
bool GivensStand(const Puzzle& puzzle) {
    std::array<unsigned, 27> digitsIn{};
    unsigned outside = 0;
    unsigned repeated = 0;
    ForEachCell(FilledCells(puzzle), [&](int cell) {
        // As an unsigned byte a negative value becomes a large one, -1 being 255, so the single
        // comparison with 9 catches both ends of the range.
        const auto value = static_cast<std::uint8_t>(puzzle[static_cast<std::size_t>(cell)]);
        outside |= static_cast<unsigned>(value > 9);
        // The mask keeps the shift below the width of unsigned. A value of 21 then shares the bit
        // of 5, which does no harm as it has already set outside.
        const unsigned bit = 1u << (value & 15);
        const auto& [row, column, box] = kUnitsOfCell[static_cast<std::size_t>(cell)];
        // The test must come before the bits are set, or each cell would find its own digit. With
        // two 5s in a row, the first sets bit 5 in the row's mask and the second finds it there.
        repeated |= (digitsIn[row] | digitsIn[column] | digitsIn[box]) & bit;
        digitsIn[row] |= bit;
        digitsIn[column] |= bit;
        digitsIn[box] |= bit;
    });
    return (outside | repeated) == 0;
}

}  // namespace

std::vector<std::string> GivenProblems(const Puzzle& puzzle) {
    std::vector<std::string> problems;
    if (GivensStand(puzzle)) return problems;
    CellValues values{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        const std::int32_t value = puzzle[static_cast<std::size_t>(cell)];
        values[static_cast<std::size_t>(cell)] = value;
        if (value < 0 || value > 9) {
            // Cell 13 gives 13 / 9 + 1 = 2 and 13 % 9 + 1 = 5, so "row 2, column 5".
            problems.push_back("value " + std::to_string(value) + " at row " + std::to_string(cell / 9 + 1) +
                               ", column " + std::to_string(cell % 9 + 1));
        }
    }
    const GridConflicts conflicts(values);
    // A puzzle may have failed for a value out of range alone, with no digit repeated.
    if (!conflicts.any()) return problems;
    conflicts.ForEachRepeat([&](const Repeat& repeat) {
        problems.push_back(std::string(kCountWords[repeat.count]) + ' ' + std::to_string(repeat.digit) +
                           "s in " + std::string(UnitWord(repeat.kind)) + ' ' +
                           std::to_string(repeat.unit + 1));
    });
    return problems;
}

void WarnAboutGivens(const PuzzleSet& set, std::FILE* errors) {
    for (std::size_t index = 0; index < set.size(); ++index) {
        const std::vector<std::string> problems = GivenProblems(set.puzzle(index));
        if (problems.empty()) continue;
        const PuzzleOrigin origin = set.origin(index);
        std::string where = set.sources[origin.source];
        // A line of 0 or less means that there is none to name, and the source then stands alone.
        if (origin.line > 0) where += ':' + std::to_string(origin.line);
        for (const std::string& problem : problems) {
            std::fprintf(errors, "%s: warning: puzzle %zu: %s\n", where.c_str(), index + 1, problem.c_str());
        }
    }
}

}  // namespace vexa::cli
