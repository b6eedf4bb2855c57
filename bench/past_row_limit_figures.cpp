/*
 * Runs again, with the row limit off, the puzzles whose search overflowed, and prints one row of
 * figures per set. A single driver handles the puzzles of a set in the order of the indices it is
 * given, adding its outcomes to the totals while the set's PressTimer gathers the search times.
 * Both limits are set on the driver before its first run.
 */
#include "bench/past_row_limit_figures.h"

#include <cstdio>
#include <memory>

#include "cli/puzzle_driver.h"

namespace vexa::bench {

PastRowLimitFigures RunPastRowLimit(const std::string& name, const cli::PuzzleSet& set,
                                    const std::vector<std::size_t>& overflowing, std::int64_t solutionLimit,
                                    const std::string& recordPath) {
    PastRowLimitFigures figures;
    figures.name = name;
    // With no overflowing puzzles the loop below does nothing and this stays 0, which the table
    // shows as a row of dashes.
    figures.puzzles = overflowing.size();
    auto driver = std::make_unique<cli::PuzzleDriver>(recordPath);
    driver->SetRowLimit(false);
    // With the row limit off, this is the limit that ends a search on a grid with a vast number of
    // solutions.
    driver->SetSolutionLimit(solutionLimit);
    driver->EmptyRecord();
    for (const std::size_t i : overflowing) {
        const Puzzle puzzle = set.puzzle(i);
        const Clock::time_point start = Clock::now();
        // Numbered by the puzzle's place in its set, as vexa-cli numbers it.
        const cli::PuzzleOutcome outcome = driver->Run(puzzle, static_cast<int>(i) + 1, -1, figures.timer);
        figures.puzzleTimes.push_back(MicrosecondsSince(start));
        // Adds 1 or 0: the last press must have been a search, so a puzzle finished by deduction
        // would not count here. The stopped count is kept separately from this one.
        figures.solved += outcome.lastEnd == PressResult::End::Searched && outcome.solved;
        figures.stopped += outcome.stopped;
        figures.solutions += outcome.solutions;
    }
    return figures;
}

void PrintPastRowLimitTable(const std::vector<PastRowLimitFigures>& sets, std::int64_t solutionLimit) {
    std::printf(
        "\nThe puzzles whose search overflows with the row limit on, run again with it off (as\n"
        "`vexa-cli --no-row-limit --max-solutions %lld` runs them). Times in µs: median / 99th\n"
        "percentile / maximum.\n\n",
        static_cast<long long>(solutionLimit));
    std::printf(
        "| set | puzzles | solved | stopped | solutions | whole puzzle | search | whole puzzles (ms) |\n");
    std::printf("|---|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const PastRowLimitFigures& s : sets) {
        if (s.puzzles == 0) {
            std::printf("| %s | 0 | – | – | – | – | – | – |\n", s.name.c_str());
            continue;
        }
        const Spread puzzle = SpreadOf(s.puzzleTimes);
        const Spread search = SpreadOf(s.timer.search);
        // Total time of the set's runs, in microseconds until it is printed: runs of 1500 and 2500
        // give 4.00 ms.
        double total = 0;
        for (const double t : s.puzzleTimes) total += t;
        std::printf("| %s | %zu | %zu | %zu | %lld | %.1f / %.1f / %.1f | %.1f / %.1f / %.1f | %.2f |\n",
                    s.name.c_str(), s.puzzles, s.solved, s.stopped, static_cast<long long>(s.solutions),
                    puzzle.median, puzzle.p99, puzzle.max, search.median, search.p99, search.max,
                    total / 1000);
    }
}

}  // namespace vexa::bench
