// vexa-cli: the Vexa engine without a window, for scripting, batch grading
// and benchmarks. This file reads the arguments and the signals; the runs
// themselves are the cli library's (analysis_command, generate_command).
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "cli/analysis_command.h"
#include "cli/generate_command.h"
#include "cli/message_language.h"
#include "cli/option_numbers.h"
#include "cli/pretend_disk_space.h"
#include "record/record_signals.h"

namespace {

// Set by the first SIGINT or SIGTERM: the search under way stops at its next
// poll and no further puzzle is started. A second one ends the program at
// once, once the solutions waiting in the record's buffer are written.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// The signal that set g_interrupted first; the run ends with 128 plus its
// number, as shells report a process ended by it (130, 143), once what was
// found until then is reported and recorded.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnInterrupt(int signal) {
    int none = 0;
    g_stopSignal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
    if (g_interrupted.exchange(true, std::memory_order_relaxed)) vexa::WriteRecordThenEndBy(signal);
}

struct Options {
    bool json = false;
    bool csv = false;
    bool summary = false;
    std::string record = vexa::kDefaultRecordPath;
    long presses = -1;
    std::int64_t maxSolutions = 0;
    bool noRowLimit = false;
    std::vector<std::string> puzzles;
    // --generate
    long generate = 0;
    int level = 0;
    std::uint64_t seed = vexa::kDefaultGeneratorSeed;
    std::string symmetry = "none";
    int givensMax = vexa::kCellCount;
    std::string lang;  // empty: from the environment
    int jobs = 1;
    std::size_t batchSize = vexa::cli::kDefaultBatchSize;
    std::string testDiskSpace;  // empty: the record's real disk
};

// The most --jobs takes: far more threads than cores only costs memory.
constexpr int kMaxJobs = 256;

// Each numeric option reads its text as ReadWholeNumber does, says what is
// wrong with any other, and hands CLI11 the number in plain decimal (which
// it would otherwise read as octal after a leading 0). `shown` is the
// check's name in --help.

// A count, 1 or more.
CLI::Validator CountCheck(const std::string& shown = "") {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            using vexa::cli::WholeNumber;
            const WholeNumber count = vexa::cli::ReadWholeNumber(text, vexa::cli::kMostCount);
            if (count.kind == WholeNumber::Kind::TooLarge) {
                return text + " is too large (at most " + std::to_string(vexa::cli::kMostCount) + ")";
            }
            if (count.kind != WholeNumber::Kind::Number || count.value == 0) {
                return text + " is not a whole number of 1 or more";
            }
            text = std::to_string(count.value);
            return "";
        },
        shown);
}

// A number from `least` to `most`.
CLI::Validator RangeCheck(std::uint64_t least, std::uint64_t most, const std::string& shown = "") {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            using vexa::cli::WholeNumber;
            const WholeNumber number = vexa::cli::ReadWholeNumber(text, most);
            if (number.kind != WholeNumber::Kind::Number || number.value < least) {
                return text + " is not a whole number from " + std::to_string(least) + " to " +
                       std::to_string(most);
            }
            text = std::to_string(number.value);
            return "";
        },
        shown);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vexa::cli;

    Options options;
    CLI::App app{"Vexa: solves sudoku puzzles one step per press, as the dialog does.", "vexa-cli"};
    auto* json = app.add_flag("--json", options.json, "one JSON object per press");
    auto* csv = app.add_flag("--csv", options.csv, "one CSV line per puzzle")->excludes(json);
    auto* summary =
        app.add_flag("--summary", options.summary, "a table of puzzles by problem level and outcome")
            ->excludes(json)
            ->excludes(csv);
    auto* record = app.add_option("--record", options.record, "solution record to write (emptied first)")
                       ->capture_default_str();
    auto* presses = app.add_option("--presses", options.presses, "stop each puzzle after N presses")
                        ->transform(CountCheck("POSITIVE"));
    auto* puzzles =
        app.add_option("PUZZLE", options.puzzles,
                       "puzzle file (.sdk, 81 bytes) or text of puzzles (81-cell lines, nine-line "
                       "grids); - reads standard input");
    auto* generate = app.add_option("--generate", options.generate,
                                    "write N new puzzles, one line each (with --csv or --json, graded)")
                         ->transform(CountCheck())
                         ->excludes(puzzles)
                         ->excludes(presses)
                         ->excludes(record)
                         ->excludes(summary);
    auto* level = app.add_option("--level", options.level, "with --generate: the problem level, 0 to 3")
                      ->transform(RangeCheck(0, 3, "INT in [0 - 3]"))
                      ->needs(generate);
    generate->needs(level);
    app.add_option("--seed", options.seed, "with --generate: the seed (a whole number)")
        ->transform(RangeCheck(0, std::numeric_limits<std::uint64_t>::max()))
        ->capture_default_str()
        ->needs(generate);
    app.add_option("--symmetry", options.symmetry, "with --generate: none, rotational (half turn) or mirror")
        ->check(CLI::IsMember({"none", "rotational", "mirror"}))
        ->capture_default_str()
        ->needs(generate);
    app.add_option("--givens-max", options.givensMax, "with --generate: at most K givens (17 or more)")
        ->transform(RangeCheck(17, vexa::kCellCount, "INT in [17 - 81]"))
        ->needs(generate);
    app.add_option("--max-solutions", options.maxSolutions, "stop each search once it has found N solutions")
        ->transform(CountCheck("POSITIVE"))
        ->excludes(generate);
    app.add_flag("--no-row-limit", options.noRowLimit,
                 "search even where a row has more than 2500 fillings (such a search may take very long)")
        ->excludes(generate);
    app.add_option("--lang", options.lang,
                   "language of the readable output's messages: ja or en (default: from LANGUAGE, LC_ALL, "
                   "LC_MESSAGES, LANG; --json keeps the Japanese texts)")
        ->check(CLI::IsMember({"ja", "en"}));
    app.add_option("--jobs", options.jobs,
                   "analyse or generate on N threads, 1 to 256, with the same output and record as one; "
                   "after Ctrl+C both hold whole batches of 128 puzzles only")
        ->transform(RangeCheck(1, kMaxJobs))
        ->capture_default_str();
    // Puzzles per batch with --jobs; for tests, which need small batches.
    app.add_option("--batch-size", options.batchSize)->transform(CountCheck())->group("");
    // A test hook: the record's disk as a model, FREE,SIZE in bytes (see
    // PretendDiskSpace), so that tests see a run stop on a nearly full disk.
    app.add_option("--test-disk-space", options.testDiskSpace)
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                return PretendDiskSpace::Read(text) ? "" : text + " is not FREE,SIZE in bytes";
            },
            ""))
        ->excludes(generate)
        ->group("");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return kExitBadInput;
    }
    if (options.generate > 0) {
        GenerateRequest request;
        request.count = options.generate;
        request.options = {options.level, *ParseSymmetry(options.symmetry), options.givensMax, options.seed};
        if (options.json) request.format = GenerateFormat::Json;
        if (options.csv) request.format = GenerateFormat::Csv;
        request.jobs = options.jobs;
        return RunGenerate(request, stdout, stderr);
    }
    if (options.puzzles.empty()) {
        app.exit(CLI::RequiredError(puzzles->get_name()));
        return kExitBadInput;
    }
    AnalysisRequest request;
    request.puzzles = options.puzzles;
    request.record = options.record;
    request.format = options.json      ? ReportFormat::Json
                     : options.csv     ? ReportFormat::Csv
                     : options.summary ? ReportFormat::Summary
                                       : ReportFormat::Text;
    request.language = options.lang.empty() ? LanguageFromEnvironment() : *ParseLanguage(options.lang);
    request.presses = options.presses;
    request.maxSolutions = options.maxSolutions;
    request.rowLimit = !options.noRowLimit;
    request.jobs = options.jobs;
    request.batchSize = options.batchSize;
    request.stopFlag = &g_interrupted;
    request.stopSignal = &g_stopSignal;
    std::optional<PretendDiskSpace> pretendDisk;
    if (!options.testDiskSpace.empty()) {
        pretendDisk = PretendDiskSpace::Read(options.testDiskSpace);
        request.diskSpace = &*pretendDisk;
    }
    vexa::HandleUnlessIgnored(SIGINT, OnInterrupt);
    vexa::HandleUnlessIgnored(SIGTERM, OnInterrupt);
    // A reader of the output or the record that went away ends the run, as
    // before, but not before the blocks found are in the record.
    vexa::WriteRecordBeforeEndingOn({SIGPIPE});
    return RunAnalysis(request, stdout, stderr);
}
