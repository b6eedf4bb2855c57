// vexa-bench: runs every puzzle of every set through the press sequence of
// vexa-cli and prints a table of counts and times per set, then the time of
// the level-3 search against its naive form on the same puzzles, then the
// times of the puzzles whose search overflowed, run again past the row limit.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bench/generator_figures.h"
#include "bench/past_row_limit_figures.h"
#include "bench/timed_view.h"
#include "bench/timing.h"
#include "cli/puzzle_driver.h"
#include "cli/puzzle_input.h"
#include "presentation/analysis_presenter.h"
#include "record/solution_record.h"
#include "reference/naive_engine.h"

namespace vexa::bench {
namespace {

namespace fs = std::filesystem;

// What one set adds up to over RunSet. Times are in microseconds, and the two kinds of position
// differ: slow puzzles are kept by line for people to look up, overflowing ones by index so that
// they can be fetched from the set again.
struct SetFigures {
    std::string name;
    std::size_t puzzles = 0;
    std::int64_t searches = 0, overflows = 0, solutions = 0;
    std::vector<double> puzzleTimes;
    std::uint32_t slowestLine = 0;         // line of the set's slowest puzzle
    std::vector<std::uint32_t> slowLines;  // lines of the puzzles over the slow limit
    std::vector<std::size_t> overflowing;  // indices of the puzzles whose search overflowed
    PressTimer timer;
};

// Sums over the same puzzles for both forms, so dividing one by the other weighs long searches
// more than short ones.
struct RatioFigures {
    std::string name;
    std::size_t puzzles = 0;
    double fastMicros = 0, naiveMicros = 0;
};

// The whole set through PuzzleDriver, exactly as vexa-cli runs it.
SetFigures RunSet(const std::string& name, const cli::PuzzleSet& set, const std::string& recordPath,
                  double slowMicros) {
    SetFigures figures;
    figures.name = name;
    figures.puzzles = set.size();
    auto driver = std::make_unique<cli::PuzzleDriver>(recordPath);
    // The same scratch file serves one set after another, so the record is emptied before the
    // first puzzle of this one.
    driver->EmptyRecord();
    int number = 0;
    // Below any real time, so the first puzzle is always taken as the slowest so far; on a tie the
    // earlier line stays.
    double slowest = -1;
    for (std::size_t i = 0; i < set.size(); ++i) {
        const Puzzle puzzle = set.puzzle(i);
        const std::uint32_t line = set.origin(i).line;
        const Clock::time_point start = Clock::now();
        // Numbers start at 1, so the puzzle at index 0 runs as number 1. The puzzle was fetched
        // before the clock started, which leaves only the run itself in the time, and
        // figures.timer collects the times of its presses on the way.
        const cli::PuzzleOutcome outcome = driver->Run(puzzle, ++number, -1, figures.timer);
        const double micros = MicrosecondsSince(start);
        if (micros > slowest) {
            slowest = micros;
            figures.slowestLine = line;
        }
        figures.puzzleTimes.push_back(micros);
        // Strictly over the limit: with the default of 20 ms the limit arrives as 20000 µs, and a
        // puzzle of exactly that time is not listed.
        if (micros > slowMicros) figures.slowLines.push_back(line);
        if (outcome.lastEnd == PressResult::End::Searched) ++figures.searches;
        if (outcome.overflowRow >= 0) {
            ++figures.overflows;
            figures.overflowing.push_back(i);
        }
        figures.solutions += outcome.solutions;
    }
    return figures;
}

// The press sequence of one puzzle as the dialog runs it, on the program's
// analysis or on the naive one.
template <typename Analysis>
class SequenceRunner {
   public:
    explicit SequenceRunner(const std::string& recordPath)
        : m_analysis(std::make_unique<Analysis>(m_view, recordPath)) {
        // Done once per runner and not before each puzzle, so it stays outside the searches that
        // are timed.
        m_analysis->EmptySolutionRecord();
    }
    // Returns the time of the level-3 search, or a negative number when the
    // puzzle did not reach it.
    double Run(const Puzzle& puzzle) {
        // The board must be reset before the new puzzle is typed, since one analysis serves all
        // puzzles of the set. Type also puts searchMicros back to -1, which is what Run returns if
        // no search follows.
        Reset(*m_analysis);
        m_view.Type(puzzle);
        // A press that ends in Deduced calls for another; any other end, a search among them,
        // stops the loop. The count is an upper bound for a run that would go on deducing.
        for (int press = 0; press < 82; ++press) {
            m_analysis->Press();
            if (LastPressOf(*m_analysis).end != PressResult::End::Deduced) break;
        }
        return m_view.searchMicros;
    }

   private:
    // These overloads level out the two analyses: the presenter keeps its board and last press in
    // an engine, while the naive form offers them itself. The compiler picks the fitting pair for
    // Analysis, so Run has a single body.
    static void Reset(AnalysisPresenter& analysis) { analysis.engine().ResetBoard(); }
    static void Reset(reference::NaiveEngine& naive) { naive.ResetBoard(); }
    static const PressResult& LastPressOf(const AnalysisPresenter& analysis) {
        return analysis.engine().lastPress();
    }
    static const PressResult& LastPressOf(const reference::NaiveEngine& naive) { return naive.lastPress(); }

    // Must stay declared before m_analysis: members are initialised in this order, and the
    // analysis is constructed with this view.
    TimedView m_view;
    std::unique_ptr<Analysis> m_analysis;
};

// The level-3 searches of the set's first puzzles that reach it, fast and
// naive alike, until the naive form has used its time budget.
RatioFigures CompareWithNaive(const std::string& name, const cli::PuzzleSet& set,
                              const std::string& recordPath, double naiveBudgetSeconds) {
    RatioFigures figures;
    figures.name = name;
    SequenceRunner<AnalysisPresenter> fast(recordPath);
    // A record file of its own, so that the two forms do not write to the same one; main removes
    // both at the end.
    SequenceRunner<reference::NaiveEngine> naive(recordPath + ".naive");
    for (std::size_t i = 0; i < set.size(); ++i) {
        const Puzzle puzzle = set.puzzle(i);
        // Checked before a puzzle is started and never during one, so the last naive search can
        // overrun the budget. Only naive time counts towards it.
        if (figures.naiveMicros >= naiveBudgetSeconds * 1e6) break;
        const double fastMicros = fast.Run(puzzle);
        // The fast form goes first and doubles as the filter: a negative time means that the
        // puzzle was finished without a level-3 search, so the naive form is not run on it.
        if (fastMicros < 0) continue;
        figures.naiveMicros += naive.Run(puzzle);
        figures.fastMicros += fastMicros;
        ++figures.puzzles;
    }
    return figures;
}

// One Append of a solution block as a search makes it (the record held
// open): the record's file operations alone.
double AppendMicros(const std::string& recordPath) {
    SolutionRecord record(recordPath);
    record.Empty();
    Board board;
    // Fills in a valid solved grid, so the block has a digit in every cell. Each row is the one
    // above shifted by three, with one more step at each new band: cell 0 gets 1, cell 9 gets 1 +
    // (9 + 3 + 0) % 9 = 4, and cell 27 gets 1 + (27 + 9 + 1) % 9 = 2.
    for (int k = 0; k < kCellCount; ++k) board.cells[k].value = 1 + (k + k / 9 * 3 + k / 27) % 9;
    constexpr int kAppends = 2000;
    // Entered before the clock starts and left only after the return value has been worked out, so
    // neither end of the scope counts in the mean.
    const SolutionRecord::SearchScope search(record);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kAppends; ++i) record.Append(board);
    return MicrosecondsSince(start) / kAppends;
}

// Prints up to three tables: counts, times, and the comparison with the naive form. Rows follow
// the order of the vectors, which main fills in file order. A set without searches still gets a
// row, because SpreadOf gives zeros for an empty list.
void PrintTables(const std::vector<SetFigures>& sets, const std::vector<RatioFigures>& ratios,
                 double appendMicros, double slowMillis) {
    std::printf(
        "| set | puzzles | presses | at level 0 / 1 / 2 / 3 | level-3 searches | overflows | solutions |\n");
    std::printf("|---|--:|--:|--:|--:|--:|--:|\n");
    for (const SetFigures& s : sets) {
        const auto& at = s.timer.pressesAtLevel;
        std::printf("| %s | %zu | %lld | %lld / %lld / %lld / %lld | %lld | %lld | %lld |\n", s.name.c_str(),
                    s.puzzles, static_cast<long long>(s.timer.presses), static_cast<long long>(at[0]),
                    static_cast<long long>(at[1]), static_cast<long long>(at[2]),
                    static_cast<long long>(at[3]), static_cast<long long>(s.searches),
                    static_cast<long long>(s.overflows), static_cast<long long>(s.solutions));
    }
    std::printf("\nTimes in µs: median / 99th percentile / maximum.\n\n");
    std::printf(
        "| set | whole puzzle | slowest puzzle | puzzles over %g ms | level 0–2 press | level-3 search | "
        "searches / solutions |\n",
        slowMillis);
    std::printf("|---|--:|--:|--:|--:|--:|--:|\n");
    for (const SetFigures& s : sets) {
        const Spread puzzle = SpreadOf(s.puzzleTimes);
        const Spread press = SpreadOf(s.timer.deductionPress);
        const Spread search = SpreadOf(s.timer.search);
        double searchTotal = 0;
        for (const double t : s.timer.search) searchTotal += t;
        std::string perSolution = "–";
        // Without solutions there is nothing to divide by, and the dash stays. Otherwise 3000 µs
        // of searches over 1500 solutions prints as 2.00.
        if (s.solutions > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", searchTotal / static_cast<double>(s.solutions));
            perSolution = text;
        }
        std::printf(
            "| %s | %.1f / %.1f / %.1f | line %u | %zu | %.2f / %.2f / %.1f | %.1f / %.1f / %.1f | %s |\n",
            s.name.c_str(), puzzle.median, puzzle.p99, puzzle.max, s.slowestLine, s.slowLines.size(),
            press.median, press.p99, press.max, search.median, search.p99, search.max, perSolution.c_str());
    }
    std::printf(
        "\n\"Searches / solutions\" is the time of all searches of the set over its number of solutions,\n"
        "record writes included; one append to the solution record (a write to the file held open) takes\n"
        "%.2f µs when timed alone.\n",
        appendMicros);
    // The list is empty when the naive comparison was switched off with a budget of 0, and the
    // table is then left out.
    if (ratios.empty()) return;
    std::printf(
        "\nLevel-3 search against its naive form, on the first puzzles of each set that reach it:\n\n");
    std::printf("| set | puzzles | naive (ms) | fast (ms) | naive / fast |\n");
    std::printf("|---|--:|--:|--:|--:|\n");
    for (const RatioFigures& r : ratios) {
        // The sums are in microseconds and are printed in milliseconds: 500000 naive and 2500 fast
        // give 500.0, 2.50 and 200×. If no puzzle of the set reached the search, the fast sum is 0
        // and the ratio prints as 0 instead of dividing by it.
        std::printf("| %s | %zu | %.1f | %.2f | %.0f× |\n", r.name.c_str(), r.puzzles, r.naiveMicros / 1000,
                    r.fastMicros / 1000, r.fastMicros > 0 ? r.naiveMicros / r.fastMicros : 0.0);
    }
}

}  // namespace
}  // namespace vexa::bench

// Reads the options, then either times the generator and stops, or measures the sets file by file
// and prints the tables once all are done. Exit code 2 stands for a folder without usable sets or
// a file that cannot be read as puzzles.
int main(int argc, char** argv) {
    using namespace vexa::bench;
    std::string dir = "../shared/data/puzzles";
    std::string scratch = (fs::temp_directory_path() / "vexa-bench-record.txt").string();
    // Left empty, it lets every .txt file of the folder through.
    std::vector<std::string> only;
    double naiveSeconds = 20;
    double slowMillis = 20;
    bool listSlow = false;
    CLI::App app{"Times the press sequence of vexa-cli over every puzzle set of a folder.", "vexa-bench"};
    app.add_option("--dir", dir, "folder of puzzle sets (*.txt)")->capture_default_str();
    app.add_option("--sets", only, "only these sets (file names without .txt)");
    app.add_option("--record", scratch, "scratch solution record")->capture_default_str();
    app.add_option("--naive-seconds", naiveSeconds, "time budget of the naive search per set (0: skip)")
        ->capture_default_str();
    app.add_option("--slow-ms", slowMillis, "count the puzzles whose whole run takes longer")
        ->capture_default_str();
    app.add_flag("--list-slow", listSlow, "name those puzzles (set and line) on standard error");
    std::int64_t pastLimitSolutions = 10000;
    app.add_option("--past-limit-solutions", pastLimitSolutions,
                   "past the row limit, each search stops once it has found this many solutions")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    bool generator = false;
    double generatorSeconds = 10;
    std::string symmetry = "none";
    std::uint64_t seed = vexa::kDefaultGeneratorSeed;
    app.add_flag("--generator", generator, "time the puzzle generator instead of the puzzle sets");
    app.add_option("--generator-seconds", generatorSeconds, "time per level, and for the grade shares")
        ->capture_default_str();
    app.add_option("--symmetry", symmetry, "the generator's symmetry")
        ->check(CLI::IsMember({"none", "rotational", "mirror"}))
        ->capture_default_str();
    app.add_option("--seed", seed, "the generator's seed")->capture_default_str();
    // This macro returns from main by itself on a bad option or a request for help, so the code
    // below can count on checked values.
    CLI11_PARSE(app, argc, argv);
    if (generator) {
        const vexa::Symmetry symmetries[] = {vexa::Symmetry::None, vexa::Symmetry::Rotational,
                                             vexa::Symmetry::Mirror};
        // The option's check admits three names only, so whatever is neither of the first two is
        // "mirror". The numbers are positions in the array above.
        const int which = symmetry == "none" ? 0 : symmetry == "rotational" ? 1 : 2;
        PrintGeneratorFigures(generatorSeconds, symmetries[which], seed);
        return 0;
    }

    std::vector<fs::path> files;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and the test after the loop reports it.
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".txt") continue;
        if (!only.empty() && std::find(only.begin(), only.end(), path.stem().string()) == only.end())
            continue;
        files.push_back(path);
    }
    if (error || files.empty()) {
        std::fprintf(stderr, "vexa-bench: no puzzle set (*.txt) in %s\n", dir.c_str());
        return 2;
    }
    // A directory is listed in no particular order; sorting gives the tables the same row order on
    // every run.
    std::sort(files.begin(), files.end());

    std::vector<SetFigures> sets;
    std::vector<RatioFigures> ratios;
    std::vector<PastRowLimitFigures> pastRowLimit;
    for (const fs::path& file : files) {
        auto read = vexa::cli::ReadPuzzles({file.string()});
        // One unreadable file ends the whole run before any table is printed, so the tables never
        // cover just a part of the chosen sets.
        if (const auto* bad = std::get_if<vexa::cli::InputError>(&read)) {
            std::fprintf(stderr, "vexa-bench: %s\n", bad->text.c_str());
            return 2;
        }
        const auto& set = std::get<vexa::cli::PuzzleSet>(read);
        const std::string name = file.stem().string();
        std::fprintf(stderr, "vexa-bench: %s (%zu puzzles)\n", name.c_str(), set.size());
        // Must come before the two steps that read sets.back(): the list of slow lines and the
        // rerun of the overflowing puzzles both use the figures stored here.
        sets.push_back(RunSet(name, set, scratch, slowMillis * 1000));
        if (listSlow) {
            for (const std::uint32_t line : sets.back().slowLines)
                std::fprintf(stderr, "slow: %s line %u\n", name.c_str(), line);
        }
        if (naiveSeconds > 0) ratios.push_back(CompareWithNaive(name, set, scratch, naiveSeconds));
        pastRowLimit.push_back(
            RunPastRowLimit(name, set, sets.back().overflowing, pastLimitSolutions, scratch));
    }
    // AppendMicros empties the scratch record and fills it with its own blocks, so it runs only
    // after the sets are finished with that file.
    PrintTables(sets, ratios, AppendMicros(scratch), slowMillis);
    PrintPastRowLimitTable(pastRowLimit, pastLimitSolutions);
    // The overloads with an error code do not throw, and a missing file is no error to them, as
    // with the .naive record when the comparison was skipped.
    fs::remove(scratch, error);
    fs::remove(scratch + ".naive", error);
    return 0;
}
