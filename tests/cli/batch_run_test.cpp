// Several jobs on a machine that allows few open files: the workers that
// get their scratch files share the batches, and the run still gives what
// one job gives.
#include "cli/batch_run.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>

#include "cli/analysis_command.h"
#include "cli/collection_reporters.h"
#include "support/boards.h"
#include "support/temp_dir.h"

namespace vexa::cli {
namespace {

int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Lowers this process's limit on open files to room for `more` besides
// those open now, and puts it back when done.
class OpenFileLimit {
   public:
    explicit OpenFileLimit(int more) {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = static_cast<rlim_t>(OpenDescriptors() + more);
        m_set = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &m_old); }
    bool set() const { return m_set; }

   private:
    rlimit m_old{};
    bool m_set = false;
};

struct RunOutcome {
    int exitCode = -1;
    std::string out, err, record;
};

RunOutcome Analyse(const testing::TempDir& dir, int jobs) {
    AnalysisRequest request;
    request.puzzles = {dir / "puzzles.txt"};
    request.record = dir / "kaito.txt";
    request.format = ReportFormat::Csv;
    request.jobs = jobs;
    request.batchSize = 1;
    std::filesystem::remove(request.record);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    RunOutcome outcome;
    if (out == nullptr || err == nullptr) return outcome;
    outcome.exitCode = RunAnalysis(request, out, err);
    const auto readBack = [](std::FILE* file) {
        std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
        std::rewind(file);
        text.resize(std::fread(text.data(), 1, text.size(), file));
        std::fclose(file);
        return text;
    };
    outcome.out = readBack(out);
    outcome.err = readBack(err);
    outcome.record = testing::ReadFile(request.record);
    return outcome;
}

TEST(BatchRunFiles, FilesForOnlySomeWorkersGiveFewerWorkersAndTheSameRun) {
    testing::TempDir dir;
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += std::string(testing::kLadderPuzzle) + "\n" + testing::TwoSolutionPuzzle() + "\n";
    }
    testing::WriteFile(dir / "puzzles.txt", text);
    const RunOutcome one = Analyse(dir, 1);
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_FALSE(one.record.empty());
    // With room for every file first. (This also lets a sanitizer build
    // know the types it checks before files run short: it needs a pipe to
    // look at an object it has not seen.)
    const RunOutcome roomy = Analyse(dir, 8);
    EXPECT_EQ(roomy.exitCode, 0) << roomy.err;
    EXPECT_EQ(roomy.out, one.out);
    EXPECT_TRUE(roomy.record == one.record);

    auto read = ReadPuzzles({dir / "puzzles.txt"});
    ASSERT_TRUE(std::holds_alternative<PuzzleSet>(read));
    const PuzzleSet& set = std::get<PuzzleSet>(read);
    BatchRunOptions options;
    options.jobs = 8;
    options.batchSize = 1;
    options.recordPath = dir / "kaito.txt";
    const ReporterFactory makeReporter = [](Output& out) -> std::unique_ptr<RunReporter> {
        return std::make_unique<CsvReporter>(out);
    };

    // Room for some workers' scratch files, far from eight workers'.
    for (const int room : {40, 60}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " more files");
        const OpenFileLimit limit(room);
        ASSERT_TRUE(limit.set());
        const std::unique_ptr<BatchRun> run = BatchRun::Prepare(options, set, makeReporter);
        ASSERT_NE(run, nullptr);
        EXPECT_GT(run->workers(), 1u);
        EXPECT_LT(run->workers(), 8u);
    }
    // Whatever room is left when the files run out (none at all, a few,
    // too few for two workers), the rest of the run can open what it needs.
    for (int room = 4; room <= 44; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " more files");
        const OpenFileLimit limit(room);
        ASSERT_TRUE(limit.set());
        const RunOutcome many = Analyse(dir, 8);
        EXPECT_EQ(many.exitCode, 0) << many.err;
        EXPECT_EQ(many.out, one.out);
        EXPECT_EQ(many.err, one.err);
        EXPECT_TRUE(many.record == one.record)
            << "records of " << many.record.size() << " and " << one.record.size() << " bytes differ";
    }
}

}  // namespace
}  // namespace vexa::cli
