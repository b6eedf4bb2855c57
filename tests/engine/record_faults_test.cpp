// A solution record that fails in each way a disk can: the user is told of
// the first solution that could not be recorded, with the grid showing it,
// and of the number lost when the search ends; the search still goes on to
// the end, reports success and leaves the last solution in the grid; the
// record keeps whole blocks only; and a solution found once the record
// works again is written normally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <tuple>
#include <utility>

#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "presentation/message_texts.h"
#include "support/boards.h"
#include "support/child_process.h"
#include "support/fake_view.h"
#include "support/open_files.h"
#include "support/reference_solver.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using Messages = std::vector<std::string>;

// The greater of the two solutions of TwoSolutionPuzzle().
std::string GreaterSolution() {
    std::string grid(testing::kSolvedGrid);
    std::swap(grid[3 * 9 + 5], grid[3 * 9 + 8]);
    std::swap(grid[4 * 9 + 5], grid[4 * 9 + 8]);
    return grid;
}

std::string Block(std::string_view grid) { return testing::RecordBlock(grid); }

// Each fault is made so that it stops root as well as anyone else: the tests
// run as root in CI, where file permissions stop nothing.
struct Fault {
    const char* what;
    std::function<std::string(const testing::TempDir&)> recordPath;
    bool canBeEmptied;  // opening for writing works; only the writes fail
};

const Fault kFaults[] = {
    {"a folder named kaito.txt",
     [](const testing::TempDir& dir) {
         std::filesystem::create_directory(dir / "kaito.txt");
         return dir / "kaito.txt";
     },
     false},
    {"a path under a regular file",
     [](const testing::TempDir& dir) {
         testing::WriteFile(dir / "plain-file", "x");
         return dir / "plain-file/kaito.txt";
     },
     false},
    {"a folder that does not exist", [](const testing::TempDir& dir) { return dir / "missing/kaito.txt"; },
     false},
    {"a full disk", [](const testing::TempDir&) { return std::string("/dev/full"); }, true},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.what; }

class RecordFaultTest : public ::testing::TestWithParam<Fault> {
   protected:
    testing::TempDir dir;
    testing::FakeView view;
};

TEST_P(RecordFaultTest, TheFirstLossIsReportedTheRestCountedAndTheSearchGoesOn) {
    const Fault& fault = GetParam();
    AnalysisPresenter engine(view, fault.recordPath(dir));
    EXPECT_EQ(engine.EmptySolutionRecord(), fault.canBeEmptied);
    EXPECT_EQ(view.messages, fault.canBeEmptied ? Messages{} : Messages{std::string(msg::kRecordOpenFailed)});
    view.messages.clear();

    view.Type(testing::TwoSolutionPuzzle());
    engine.Press();
    EXPECT_EQ(view.messages,
              (Messages{std::string(msg::kVeryHard), std::string(msg::kFinalProgram),
                        std::string(msg::kRecordOpenFailed),
                        "解答記録ファイルに記録できなかった解が 2 個あります。", std::string(msg::kDone)}));
    EXPECT_TRUE(engine.engine().lastPress().solved);
    EXPECT_EQ(engine.engine().search().lastOutcome().solutions, 2);
    EXPECT_EQ(engine.engine().search().lastOutcome().unrecorded, 2);
    const std::string greater = GreaterSolution();
    for (int k = 0; k < 81; ++k) {
        EXPECT_EQ(engine.engine().board().cells[k].value, greater[k] - '0') << k;
        EXPECT_EQ(view.cellTexts[k], std::string(1, greater[k])) << k;
    }
    EXPECT_EQ(view.solveLevelText, "3");
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name;  // "a full disk" -> "AFullDisk"
                             bool wordStart = true;
                             for (const char* p = info.param.what; *p != '\0'; ++p) {
                                 const auto ch = static_cast<unsigned char>(*p);
                                 if (std::isalnum(ch)) {
                                     name += static_cast<char>(wordStart ? std::toupper(ch) : ch);
                                 }
                                 wordStart = !std::isalnum(ch);
                             }
                             return name;
                         });

// Clears the obstacle while the first failure message is open, as a user who
// reads it and makes room would.
class RepairingView final : public DialogView {
   public:
    RepairingView(testing::FakeView& inner, std::function<void()> repair)
        : m_inner(inner), m_repair(std::move(repair)) {}
    void SetCellText(int cell, std::string_view text) override { m_inner.SetCellText(cell, text); }
    void SetLevelText(LevelBox box, std::string_view text) override { m_inner.SetLevelText(box, text); }
    std::string_view GetCellText(int cell) override { return m_inner.GetCellText(cell); }
    void RequestRepaint() override { m_inner.RequestRepaint(); }
    void FocusCell(int cell) override { m_inner.FocusCell(cell); }
    void ShowMessage(const MessageNote& message) override {
        m_inner.ShowMessage(message);
        if (message.id == MessageId::RecordOpenFailed && m_repair) std::exchange(m_repair, nullptr)();
    }

   private:
    testing::FakeView& m_inner;
    std::function<void()> m_repair;
};

TEST(RecordRepairTest, ASolutionFoundAfterAFailureIsRecordedNormally) {
    testing::TempDir dir;
    const std::string path = dir / "kaito.txt";
    std::filesystem::create_directory(path);
    testing::FakeView inner;
    RepairingView view(inner, [&] { std::filesystem::remove(path); });
    AnalysisPresenter engine(view, path);
    inner.Type(testing::TwoSolutionPuzzle());
    engine.Press();
    EXPECT_EQ(std::count(inner.messages.begin(), inner.messages.end(), msg::kRecordOpenFailed), 1);
    EXPECT_EQ(inner.messages.back(), msg::kDone);
    ASSERT_GE(inner.messages.size(), 2u);
    EXPECT_EQ(inner.messages[inner.messages.size() - 2],
              "解答記録ファイルに記録できなかった解が 1 個あります。");
    // The first (smaller) solution is lost and was reported; the second is on disk.
    EXPECT_EQ(testing::ReadFile(path), Block(GreaterSolution()));
}

// Keeps what the boxes showed whenever a message box opened.
class SnapshotView final : public DialogView {
   public:
    explicit SnapshotView(testing::FakeView& inner) : m_inner(inner) {}
    void SetCellText(int cell, std::string_view text) override { m_inner.SetCellText(cell, text); }
    void SetLevelText(LevelBox box, std::string_view text) override { m_inner.SetLevelText(box, text); }
    std::string_view GetCellText(int cell) override { return m_inner.GetCellText(cell); }
    void RequestRepaint() override { m_inner.RequestRepaint(); }
    void FocusCell(int cell) override { m_inner.FocusCell(cell); }
    SearchCommand PollSearch(const SearchProgress& progress) override { return m_inner.PollSearch(progress); }
    void ShowMessage(const MessageNote& message) override {
        m_inner.ShowMessage(message);
        std::string grid;
        for (const std::string& box : m_inner.cellTexts) grid += box.empty() ? "." : box;
        shown.push_back({m_inner.messages.back(), grid, m_inner.solveLevelText, m_inner.problemLevelText});
    }

    struct Shown {
        std::string message, grid, solveLevel, problemLevel;
    };
    std::vector<Shown> shown;

   private:
    testing::FakeView& m_inner;
};

// A search of many solutions into a record that is a folder: one box for
// the first loss, showing the first solution, and one with the count at the
// end, showing the last; the boxes are not written in between.
TEST(RecordLossTest, ManyLostSolutionsMakeTwoMessageBoxes) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "kaito.txt");
    testing::FakeView inner;
    SnapshotView view(inner);
    AnalysisPresenter engine(view, dir / "kaito.txt");
    inner.Type(testing::kManySolutionsPuzzle);
    engine.Press();
    ASSERT_EQ(engine.engine().lastPress().end, PressResult::End::Searched);
    const std::vector<std::string> solutions =
        testing::ReferenceSolver(testing::kManySolutionsPuzzle).Solutions();
    ASSERT_EQ(static_cast<long>(solutions.size()), testing::kManySolutionsCount);

    ASSERT_EQ(view.shown.size(), 5u);
    EXPECT_EQ(view.shown[2].message, msg::kRecordOpenFailed);
    EXPECT_EQ(view.shown[2].grid, solutions.front());
    EXPECT_EQ(view.shown[2].solveLevel, "3");
    EXPECT_EQ(view.shown[2].problemLevel, "3");  // as the press will leave it
    EXPECT_EQ(view.shown[3].message, "解答記録ファイルに記録できなかった解が 997 個あります。");
    EXPECT_EQ(view.shown[3].grid, solutions.back());
    EXPECT_EQ(view.shown[4].message, msg::kDone);
    EXPECT_EQ(engine.engine().search().lastOutcome().unrecorded, testing::kManySolutionsCount);
    // Two grid displays in the search (at the first loss and at its end) and
    // one at the end of the press: 3 * 81 box writes rather than one grid
    // per solution.
    EXPECT_EQ(inner.cellTextWrites, 3 * 81);
}

// A disk that fills up in the middle of a block, made with a file size
// limit in a child process: the record keeps the whole blocks written
// before, the first loss is reported, the rest are counted, and a stop
// reports the solutions actually recorded.
TEST(RecordLossTest, ADiskThatFillsMidBlockKeepsWholeBlocksOnly) {
    const std::vector<std::string> solutions =
        testing::ReferenceSolver(testing::kManySolutionsPuzzle).Solutions();
    ASSERT_EQ(static_cast<long>(solutions.size()), testing::kManySolutionsCount);
    constexpr int kBlocksThatFit = 10;
    struct Case {
        std::int64_t stopAt;  // 0: no stop
        Messages lastMessages;
    };
    const Case cases[] = {
        {0, {"解答記録ファイルに記録できなかった解が 987 個あります。", std::string(msg::kDone)}},
        {15,
         {"解答記録ファイルに記録できなかった解が 5 個あります。",
          "探索を中止しました。記録した解は 10 個です。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stop at " + std::to_string(c.stopAt));
        testing::TempDir dir;
        const std::string record = dir / "kaito.txt";
        const std::string report = dir / "messages.txt";
        const int result = testing::RunInChild([&] {
            testing::FakeView view;
            AnalysisPresenter engine(view, record);
            if (!engine.EmptySolutionRecord()) return 1;
            if (c.stopAt > 0)
                view.stopWhen = [&](const SearchProgress& p) { return p.solutions == c.stopAt; };
            if (!testing::LimitFileSize(kBlocksThatFit * 244 + 100)) return 2;
            view.Type(testing::kManySolutionsPuzzle);
            engine.Press();
            testing::RaiseFileSizeLimit();
            std::string text;
            for (const std::string& message : view.messages) text += message + "\n";
            testing::WriteFile(report, text);
            return 0;
        });
        ASSERT_EQ(result, 0);
        std::string expected;
        for (int n = 0; n < kBlocksThatFit; ++n) expected += Block(solutions[static_cast<std::size_t>(n)]);
        EXPECT_EQ(testing::ReadFile(record), expected);
        Messages messages;
        std::istringstream lines(testing::ReadFile(report));
        for (std::string line; std::getline(lines, line);) messages.push_back(line);
        Messages wanted{std::string(msg::kVeryHard), std::string(msg::kFinalProgram),
                        std::string(msg::kRecordOpenFailed)};
        wanted.insert(wanted.end(), c.lastMessages.begin(), c.lastMessages.end());
        EXPECT_EQ(messages, wanted);
    }
}

std::string UnrecordedMessage(std::int64_t count) {
    return "解答記録ファイルに記録できなかった解が " + std::to_string(count) + " 個あります。";
}

// The blocks of solutions [first, last) of the many-solutions puzzle.
std::string Blocks(const std::vector<std::string>& solutions, std::int64_t first, std::int64_t last) {
    std::string text;
    for (std::int64_t n = first; n < last; ++n) text += Block(solutions[static_cast<std::size_t>(n)]);
    return text;
}

const std::vector<std::string>& ManySolutions() {
    static const std::vector<std::string> solutions =
        testing::ReferenceSolver(testing::kManySolutionsPuzzle).Solutions();
    return solutions;
}

// A poll function for FakeView::stopWhen that never stops the search but
// does each action once, at the first poll that has seen its solution:
// faults made from inside the search, as a user or another program may make
// them while a long search runs.
using Action = std::function<void()>;
std::function<bool(const SearchProgress&)> AtSolutions(std::vector<std::pair<std::int64_t, Action>> actions) {
    return [actions = std::move(actions), next = std::size_t{0}](const SearchProgress& progress) mutable {
        for (; next < actions.size() && progress.solutions >= actions[next].first; ++next) {
            actions[next].second();
        }
        return false;
    };
}

// How long the record's buffer keeps blocks in these tests: not at all
// (each block is written at the poll after its solution), or as long as
// they fit (a buffer at a time: what the time would do is left out, to keep
// the tests free of the clock).
struct Buffering {
    const char* what;
    std::chrono::nanoseconds time;
};
void PrintTo(const Buffering& buffering, std::ostream* out) { *out << buffering.what; }
const Buffering kWrittenAtEachPoll{"WrittenAtEachPoll", std::chrono::nanoseconds{0}};
const Buffering kABufferAtATime{"ABufferAtATime", std::chrono::hours{24}};

// The search holds the record open from its first solution to its end; at
// each poll the file holds the blocks of the solutions found, in order, but
// for those still in the buffer (none when blocks are written at each
// poll); the file is closed when the search ends, also when the view stops
// it, with every block in it.
TEST(RecordHeldTest, TheRecordIsOpenedOncePerSearchAndClosedAtItsEnd) {
    const std::vector<std::string>& solutions = ManySolutions();
    constexpr auto kBlockBytes = static_cast<std::uintmax_t>(testing::kRecordBlockBytes);
    const std::pair<Buffering, std::int64_t> cases[] = {
        {kWrittenAtEachPoll, 0}, {kWrittenAtEachPoll, 500}, {kABufferAtATime, 0}, {kABufferAtATime, 500}};
    for (const auto& [buffering, stopAt] : cases) {
        SCOPED_TRACE(std::string(buffering.what) + ", stop at " + std::to_string(stopAt));
        const bool eachPoll = buffering.time.count() == 0;
        testing::TempDir dir;
        const std::string path = dir / "kaito.txt";
        testing::FakeView view;
        AnalysisPresenter engine(view, path);
        engine.engine().record().SetBufferTime(buffering.time);
        ASSERT_TRUE(engine.EmptySolutionRecord());
        std::int64_t seen = 0, badPolls = 0, pollsWithBlocksWaiting = 0;
        view.stopWhen = [&](const SearchProgress& progress) {
            if (progress.solutions != seen) {
                seen = progress.solutions;
                const std::uintmax_t size = std::filesystem::file_size(path);
                const auto written = static_cast<std::int64_t>(size / kBlockBytes);
                const bool wholePrefix = size % kBlockBytes == 0 && written <= seen &&
                                         testing::ReadFile(path) == Blocks(solutions, 0, written);
                // Never more waiting than the buffer holds.
                const bool bufferBehind = (seen - written) * testing::kRecordBlockBytes <=
                                          static_cast<std::int64_t>(SolutionRecord::kBufferBytes);
                pollsWithBlocksWaiting += written < seen;
                if (testing::DescriptorsOpenIn(dir.path()) != 1 || !wholePrefix || !bufferBehind ||
                    (eachPoll && written < seen)) {
                    ++badPolls;
                }
            }
            return progress.solutions == stopAt;
        };
        view.Type(testing::kManySolutionsPuzzle);
        engine.Press();
        const std::int64_t found = stopAt > 0 ? stopAt : testing::kManySolutionsCount;
        EXPECT_EQ(seen, found);
        EXPECT_EQ(badPolls, 0) << "polls without the record open once, or with blocks missing from it";
        if (!eachPoll) {
            EXPECT_GT(pollsWithBlocksWaiting, 0) << "nothing waited in the buffer";
        }
        EXPECT_EQ(testing::DescriptorsOpenIn(dir.path()), 0);
        EXPECT_EQ(testing::ReadFile(path), Blocks(solutions, 0, found));
        EXPECT_EQ(view.messages.back(),
                  stopAt > 0 ? "探索を中止しました。記録した解は 500 個です。" : msg::kDone);
    }
}

// The record's path changes in the middle of the search, at the poll of
// solution kFaultAt. However often the path is checked (at every poll, at
// every kPollsPerCheck-th and at the end, or only at the end), every
// solution from the fault on ends up in the file at the path or counted as
// lost, and the file holds whole blocks. Checked at the end only, the blocks
// moved are all those of the search.
constexpr std::int64_t kFaultAt = 100;
constexpr int kCheckOnlyAtTheEnd = 1 << 30;

struct PathFault {
    const char* what;
    bool folderAtStart;  // the record cannot be opened until the fault
    std::function<void(const std::filesystem::path&)> fault;
    // The first solution in the file at the path afterwards (the count when
    // there is none) and the number counted as lost, when the path is
    // checked at every poll and only at the end, each block being written at
    // the poll after its solution; and, blocks being written a buffer at a
    // time, however often the path is checked: the fault comes before the
    // first buffer is written, which then goes into the file at the path.
    struct Expected {
        std::int64_t firstAtPath, unrecorded;
    } everyPoll, onlyAtTheEnd, bufferAtATime;
};

void PrintTo(const PathFault& fault, std::ostream* out) { *out << fault.what; }

const PathFault kPathFaults[] = {
    {"Deleted",
     false,
     [](const std::filesystem::path& path) { std::filesystem::remove(path); },
     {kFaultAt, 0},
     {0, 0},
     {0, 0}},
    {"Renamed",
     false,
     [](const std::filesystem::path& path) {
         std::filesystem::rename(path, path.parent_path() / "moved.txt");
     },
     {kFaultAt, 0},
     {0, 0},
     {0, 0}},
    {"ReplacedByAFolder",
     false,
     [](const std::filesystem::path& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     },
     {testing::kManySolutionsCount, testing::kManySolutionsCount - kFaultAt},
     {testing::kManySolutionsCount, testing::kManySolutionsCount},
     {testing::kManySolutionsCount, testing::kManySolutionsCount}},
    {"UnopenableUntilTheFault",
     true,
     [](const std::filesystem::path& path) { std::filesystem::remove(path); },
     {kFaultAt, kFaultAt},
     {kFaultAt, kFaultAt},
     {kFaultAt, kFaultAt}},
};

class RecordPathFaultTest : public ::testing::TestWithParam<std::tuple<PathFault, int, Buffering>> {};

TEST_P(RecordPathFaultTest, EverySolutionIsInTheFileAtThePathOrCounted) {
    const auto& [fault, pollsPerCheck, buffering] = GetParam();
    const std::vector<std::string>& solutions = ManySolutions();
    const std::int64_t count = testing::kManySolutionsCount;
    testing::TempDir dir;
    const std::filesystem::path path = dir / "kaito.txt";
    if (fault.folderAtStart) std::filesystem::create_directory(path);
    testing::FakeView view;
    AnalysisPresenter engine(view, path.string());
    engine.engine().record().SetPollsPerCheck(pollsPerCheck);
    engine.engine().record().SetBufferTime(buffering.time);
    view.stopWhen = AtSolutions({{kFaultAt, [&] { fault.fault(path); }}});
    view.Type(testing::kManySolutionsPuzzle);
    engine.Press();

    ASSERT_EQ(engine.engine().search().lastOutcome().solutions, count);
    const std::int64_t unrecorded = engine.engine().search().lastOutcome().unrecorded;
    std::int64_t firstAtPath = count;
    if (!std::filesystem::is_directory(path)) {
        const std::string text = testing::ReadFile(path.string());
        ASSERT_EQ(text.size() % testing::kRecordBlockBytes, 0u);
        firstAtPath = count - static_cast<std::int64_t>(text.size() / testing::kRecordBlockBytes);
        ASSERT_GE(firstAtPath, 0);
        EXPECT_EQ(text, Blocks(solutions, firstAtPath, count));
    }
    const std::int64_t accounted = (count - firstAtPath) + unrecorded;
    EXPECT_GE(accounted, count - kFaultAt) << "a solution after the fault was lost without a word";
    EXPECT_LE(accounted, count) << "a solution both at the path and counted as lost";
    const bool bufferAtATime = buffering.time.count() > 0;
    if (bufferAtATime || pollsPerCheck == 1 || pollsPerCheck == kCheckOnlyAtTheEnd) {
        const PathFault::Expected& expected = bufferAtATime        ? fault.bufferAtATime
                                              : pollsPerCheck == 1 ? fault.everyPoll
                                                                   : fault.onlyAtTheEnd;
        EXPECT_EQ(firstAtPath, expected.firstAtPath);
        EXPECT_EQ(unrecorded, expected.unrecorded);
    }
    const std::filesystem::path moved = dir.path() / "moved.txt";
    if (std::filesystem::exists(moved)) {
        // What went into the renamed file: the solutions before the fault
        // and the next ones until the path was checked.
        const std::string text = testing::ReadFile(moved.string());
        const auto blocks = static_cast<std::int64_t>(text.size() / testing::kRecordBlockBytes);
        EXPECT_GE(blocks, kFaultAt);
        EXPECT_EQ(text, Blocks(solutions, 0, blocks));
    }
    EXPECT_EQ(testing::DescriptorsOpenIn(dir.path()), 0);
    Messages wanted{std::string(msg::kVeryHard), std::string(msg::kFinalProgram)};
    if (unrecorded > 0) {
        wanted.insert(wanted.end(), {std::string(msg::kRecordOpenFailed), UnrecordedMessage(unrecorded)});
    }
    wanted.emplace_back(msg::kDone);
    EXPECT_EQ(view.messages, wanted);
    EXPECT_TRUE(engine.engine().lastPress().solved);
    for (int k = 0; k < 81; ++k)
        EXPECT_EQ(engine.engine().board().cells[k].value, solutions.back()[k] - '0') << k;
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordPathFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kPathFaults),
                                            ::testing::Values(1, SolutionRecord::kPollsPerCheck,
                                                              kCheckOnlyAtTheEnd),
                                            ::testing::Values(kWrittenAtEachPoll, kABufferAtATime)),
                         [](const ::testing::TestParamInfo<std::tuple<PathFault, int, Buffering>>& info) {
                             const int polls = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).what) +
                                    (polls == kCheckOnlyAtTheEnd
                                         ? std::string("CheckedAtTheEnd")
                                         : "CheckedEvery" + std::to_string(polls) + "Polls") +
                                    std::get<2>(info.param).what;
                         });

// The disk fills in the middle of the search (a file size limit set from the
// view's poll, in a child process): the file keeps the whole blocks that
// went in, the rest are counted.
struct DiskFill {
    const char* what;
    int pollsPerCheck;
    std::vector<std::pair<std::int64_t, std::function<void(const std::string& path)>>> actions;
    std::int64_t blocksKept;  // solutions 0..blocksKept-1 are in the file, the rest counted
};

TEST(RecordLossTest, ADiskThatFillsMidSearchKeepsWholeBlocksOnly) {
    constexpr std::int64_t kBlock = testing::kRecordBlockBytes;
    const std::int64_t count = testing::kManySolutionsCount;
    const DiskFill cases[] = {
        {"the disk fills at a block",
         SolutionRecord::kPollsPerCheck,
         {{kFaultAt, [](const std::string&) { testing::LimitFileSize(kFaultAt * kBlock + 100); }}},
         kFaultAt},
        // Checked only at the end: the record deleted at the fault takes
        // every block of the search again, and has room for ten.
        {"the disk fills while the blocks of a deleted record are moved",
         kCheckOnlyAtTheEnd,
         {{kFaultAt, [](const std::string& path) { std::filesystem::remove(path); }},
          {count, [](const std::string&) { testing::LimitFileSize(10 * kBlock + 100); }}},
         10},
    };
    const std::vector<std::string>& solutions = ManySolutions();
    for (const DiskFill& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        const std::string record = dir / "kaito.txt";
        const std::string report = dir / "messages.txt";
        const int result = testing::RunInChild([&] {
            testing::FakeView view;
            AnalysisPresenter engine(view, record);
            if (!engine.EmptySolutionRecord()) return 1;
            engine.engine().record().SetPollsPerCheck(c.pollsPerCheck);
            std::vector<std::pair<std::int64_t, Action>> actions;
            for (const auto& [at, action] : c.actions) actions.emplace_back(at, [&] { action(record); });
            view.stopWhen = AtSolutions(std::move(actions));
            view.Type(testing::kManySolutionsPuzzle);
            engine.Press();
            testing::RaiseFileSizeLimit();
            std::string text;
            for (const std::string& message : view.messages) text += message + "\n";
            testing::WriteFile(report, text);
            return engine.engine().search().lastOutcome().unrecorded == count - c.blocksKept ? 0 : 2;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(testing::ReadFile(record), Blocks(solutions, 0, c.blocksKept));
        EXPECT_EQ(testing::ReadFile(report),
                  std::string(msg::kVeryHard) + "\n" + std::string(msg::kFinalProgram) + "\n" +
                      std::string(msg::kRecordOpenFailed) + "\n" + UnrecordedMessage(count - c.blocksKept) +
                      "\n" + std::string(msg::kDone) + "\n");
    }
}

}  // namespace
}  // namespace vexa
