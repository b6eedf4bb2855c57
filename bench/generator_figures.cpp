/*
 * Measures the puzzle generator in two passes and prints what it finds as Markdown. The first pass
 * makes puzzles for levels 0 to 3 in turn and keeps raw totals, which become rates and means only
 * when a row is printed. The second draws random minimal puzzles from one seeded stream, has the
 * same generator grade them and tallies the grades as percentages. Both passes look at the clock
 * between puzzles, so they finish the puzzle in hand and can run a little past the time asked for.
 * Progress goes to standard error, which keeps standard output clean for the tables.
 */
#include "bench/generator_figures.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <memory>

#include "bench/timing.h"

namespace vexa::bench {
namespace {

struct LevelFigures {
    std::int64_t puzzles = 0, attempts = 0, givens = 0;
    double seconds = 0;
    double cpuSeconds = 0;  // the process's processor time: what a shared machine took from it
};

// The running count of puzzles doubles as the number given to Generate, so the level, symmetry and
// seed set what is asked for, and the time sets how far the numbering gets.
LevelFigures TimeLevel(int level, double seconds, Symmetry symmetry, std::uint64_t seed) {
    GeneratorOptions options;
    options.level = level;
    options.symmetry = symmetry;
    options.seed = seed;
    auto generator = std::make_unique<PuzzleGenerator>(options);
    LevelFigures figures;
    const Clock::time_point start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    while (figures.seconds < seconds) {
        // The time point passed is the clock's largest value, so no time limit cuts a puzzle
        // short; the dereferences below rely on a result being there.
        const auto puzzle =
            generator->Generate(static_cast<std::uint64_t>(figures.puzzles), Clock::time_point::max());
        ++figures.puzzles;
        figures.attempts += puzzle->attempts;
        figures.givens += puzzle->givens;
        // This is both the loop's condition and the divisor of the rate, so the overrun of the
        // last puzzle is counted in the time as well.
        figures.seconds = MicrosecondsSince(start) / 1e6;
    }
    figures.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    return figures;
}

// How the engine grades random minimal puzzles, the generator's attempts.
enum Grade { kLevel0, kLevel1, kLevel2, kSearchOne, kOverflow, kOther, kGradeCount };

}  // namespace

void PrintGeneratorFigures(double seconds, Symmetry symmetry, std::uint64_t seed) {
    std::printf(
        "| level | puzzles | seconds | puzzles / s | processor seconds | puzzles / processor s | "
        "attempts per puzzle | givens (mean) |\n");
    std::printf("|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (int level = 0; level <= 3; ++level) {
        std::fprintf(stderr, "vexa-bench: generating puzzles of level %d\n", level);
        const LevelFigures f = TimeLevel(level, seconds, symmetry, seed);
        const double puzzles = static_cast<double>(f.puzzles);
        std::printf("| %d | %lld | %.1f | %.1f | %.1f | %.1f | %.2f | %.1f |\n", level,
                    static_cast<long long>(f.puzzles), f.seconds, puzzles / f.seconds, f.cpuSeconds,
                    puzzles / f.cpuSeconds, static_cast<double>(f.attempts) / puzzles,
                    static_cast<double>(f.givens) / puzzles);
    }

    std::fprintf(stderr, "vexa-bench: grading random minimal puzzles\n");
    GeneratorOptions options;
    options.symmetry = symmetry;
    auto generator = std::make_unique<PuzzleGenerator>(options);
    SeededRandom random = SeededRandom::ForStream(seed, 0);
    std::array<std::int64_t, kGradeCount> grades{};
    std::int64_t total = 0;
    Puzzle puzzle{}, solution{};
    const Clock::time_point start = Clock::now();
    while (MicrosecondsSince(start) < seconds * 1e6) {
        generator->RandomMinimalPuzzle(random, puzzle, solution);
        const Grading& grading = generator->Grade(puzzle);
        Grade grade = kOther;
        for (int level = 0; level <= 3; ++level) {
            // Levels 0 to 2 convert straight to the enumerators of the same value, so the order of
            // Grade matters here. If several levels matched, the highest would stay.
            if (GradingMatches(grading, level)) grade = level == 3 ? kSearchOne : static_cast<Grade>(level);
        }
        // Tested after the levels, so an overflowing search replaces whatever grade was set; a
        // negative row means that nothing overflowed.
        if (grading.lastEnd == PressResult::End::Searched && grading.overflowRow >= 0) grade = kOverflow;
        ++grades[grade];
        ++total;
    }
    const auto share = [&](Grade grade) {
        return 100.0 * static_cast<double>(grades[grade]) / static_cast<double>(total);
    };
    std::printf(
        "\nGrades of %lld random minimal puzzles: level 0 %.1f %%, level 1 %.1f %%, level 2 %.1f %%, "
        "level 3 with one solution %.1f %%, search overflowing %.1f %%, other %.1f %%.\n",
        static_cast<long long>(total), share(kLevel0), share(kLevel1), share(kLevel2), share(kSearchOne),
        share(kOverflow), share(kOther));
}

}  // namespace vexa::bench
