/*
 * Makes the requested puzzles one after the other and writes each as a bare grid, a CSV line or a
 * JSON object. RunGenerate takes them in index order, from OrderedGeneration when that has started
 * and otherwise from a PuzzleGenerator of its own, and hands them to WritePuzzle. OutcomeOf
 * recasts the grading as a PuzzleOutcome, so that Classify and Keyword name the result as they do
 * in the CSV report of an analysis.
 */
#include "cli/generate_command.h"

#include <algorithm>
#include <memory>

#include "cli/ordered_generation.h"
#include "cli/outcome.h"
#include "cli/output.h"

namespace vexa::cli {
namespace {

// The grading in the words of the analysis reports.
PuzzleOutcome OutcomeOf(const GeneratedPuzzle& puzzle) {
    const Grading& grading = puzzle.grading;
    PuzzleOutcome outcome;
    outcome.presses = grading.presses;
    outcome.levels = grading.levelText();
    outcome.lastEnd = grading.lastEnd;
    outcome.solved = grading.solved;
    outcome.solutions = grading.solutions;
    outcome.overflowRow = grading.overflowRow;
    outcome.problemLevel = grading.problemLevel;
    outcome.givens = puzzle.givens;
    return outcome;
}

void WriteGrid(Output& out, const Puzzle& grid) {
    char line[kCellCount];
    // Adding to '0' gives one character only for 0 to 9, which the grid must keep to. The buffer
    // has no terminating null, hence the explicit length below.
    for (int k = 0; k < kCellCount; ++k) line[k] = grid[k] == 0 ? '.' : static_cast<char>('0' + grid[k]);
    out << std::string_view(line, kCellCount);
}

void WriteLevels(Output& out, std::string_view levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The separator goes before every level but the first, so "123" becomes "1 2 3" with no
        // space at the end.
        if (i > 0) out << ' ';
        out << levels[i];
    }
}

void WritePuzzle(Output& out, GenerateFormat format, int number, const GeneratedPuzzle& puzzle) {
    if (format == GenerateFormat::Lines) {
        WriteGrid(out, puzzle.puzzle);
        out << '\n';
        return;
    }
    const PuzzleOutcome outcome = OutcomeOf(puzzle);
    const bool searched = outcome.lastEnd == PressResult::End::Searched;
    if (format == GenerateFormat::Csv) {
        out << number << ',';
        WriteGrid(out, puzzle.puzzle);
        out << ',' << outcome.givens << ',' << outcome.presses << ',';
        WriteLevels(out, outcome.levels);
        out << ',' << outcome.problemLevel << ',' << Keyword(Classify(outcome)) << ',';
        // Without a search there is no count, and a 0 would read as a search that found nothing.
        // CSV leaves the field empty and JSON writes null.
        if (searched) out << outcome.solutions;
        out << '\n';
        return;
    }
    // The strings are written without escaping, so neither the levels nor the keyword may contain
    // a quote or a backslash.
    out << "{\"puzzle\":" << number << ",\"grid\":\"";
    WriteGrid(out, puzzle.puzzle);
    out << "\",\"givens\":" << outcome.givens << ",\"presses\":" << outcome.presses << ",\"levels\":\"";
    WriteLevels(out, outcome.levels);
    out << "\",\"problemLevel\":" << outcome.problemLevel << ",\"outcome\":\"" << Keyword(Classify(outcome))
        << "\",\"solutions\":";
    if (searched) {
        out << outcome.solutions;
    } else {
        out << "null";
    }
    out << "}\n";
}

}  // namespace

std::optional<Symmetry> ParseSymmetry(std::string_view name) {
    if (name == "none") return Symmetry::None;
    if (name == "rotational") return Symmetry::Rotational;
    if (name == "mirror") return Symmetry::Mirror;
    return std::nullopt;
}

int RunGenerate(const GenerateRequest& request, std::FILE* file, std::FILE* errors) {
    // One job makes each puzzle as it is due; more make them ahead, in order.
    // Should no thread start, this one makes them as one job does.
    std::unique_ptr<PuzzleGenerator> generator;
    std::unique_ptr<OrderedGeneration> ordered;
    if (request.jobs > 1) {
        // More jobs than puzzles would leave some idle: 8 jobs for 3 puzzles become 3. The minimum
        // is taken as long because count is one, and it fits an int since it is no greater than
        // jobs.
        const auto jobs = static_cast<int>(std::min<long>(request.jobs, request.count));
        ordered = OrderedGeneration::Start(request.options, request.count, jobs, request.giveUpAfter);
    }
    if (!ordered) generator = std::make_unique<PuzzleGenerator>(request.options);
    Output out(file);
    if (request.format == GenerateFormat::Csv)
        out << "puzzle,grid,givens,presses,levels,problem_level,outcome,solutions\n";
    for (long index = 0; index < request.count; ++index) {
        // The generator's deadline is worked out afresh for each index, so giveUpAfter limits one
        // puzzle and not the whole run.
        const std::optional<GeneratedPuzzle> puzzle =
            ordered ? ordered->Next()
                    : generator->Generate(static_cast<std::uint64_t>(index),
                                          PuzzleGenerator::Clock::now() + request.giveUpAfter);
        if (!puzzle) {
            // A failed write takes precedence over giving up: the break leads to the Flush after
            // the loop, which decides between status 1 and 0 and so must still report the failure.
            if (!out.Flush()) break;
            const auto seconds =
                std::chrono::duration_cast<std::chrono::seconds>(request.giveUpAfter).count();
            // The index counts from 0, so it equals the number of puzzles already written: failing
            // at index 4 of 10 says "stopped after 4 of 10".
            std::fprintf(errors,
                         "vexa-cli: no puzzle of level %d with at most %d givens found within %lld s; "
                         "stopped after %ld of %ld puzzles\n",
                         request.options.level, request.options.givensMax, static_cast<long long>(seconds),
                         index, request.count);
            return kExitGaveUp;
        }
        WritePuzzle(out, request.format, static_cast<int>(index) + 1, *puzzle);
        // Each puzzle goes out as soon as it is made: a long run shows its
        // progress, and a reader that stops reading stops the run.
        if (!out.Flush()) break;
    }
    if (!out.Flush()) {
        std::perror("vexa-cli: writing the output");
        return 1;
    }
    return 0;
}

}  // namespace vexa::cli
