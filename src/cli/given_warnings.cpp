#include "cli/given_warnings.h"

#include <array>
#include <string_view>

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

}  // namespace

std::vector<std::string> GivenProblems(const Puzzle& puzzle) {
    std::vector<std::string> problems;
    CellValues values{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        const std::int32_t value = puzzle[static_cast<std::size_t>(cell)];
        values[static_cast<std::size_t>(cell)] = value;
        if (value < 0 || value > 9) {
            problems.push_back("value " + std::to_string(value) + " at row " + std::to_string(cell / 9 + 1) +
                               ", column " + std::to_string(cell % 9 + 1));
        }
    }
    const GridConflicts conflicts(values);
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
        if (origin.line > 0) where += ':' + std::to_string(origin.line);
        for (const std::string& problem : problems) {
            std::fprintf(errors, "%s: warning: puzzle %zu: %s\n", where.c_str(), index + 1, problem.c_str());
        }
    }
}

}  // namespace vexa::cli
