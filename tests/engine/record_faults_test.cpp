// A solution record that fails in each way a disk can: the user is told of
// the first solution that could not be recorded, with the grid showing it,
// and of the number lost when the search ends; the search still goes on to
// the end, reports success and leaves the last solution in the grid; the
// record keeps whole blocks only; and a solution found once the record
// works again is written normally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <utility>

#include "engine/engine.h"
#include "engine/messages.h"
#include "support/boards.h"
#include "support/child_process.h"
#include "support/fake_view.h"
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
    Engine engine(view, fault.recordPath(dir));
    EXPECT_EQ(engine.EmptySolutionRecord(), fault.canBeEmptied);
    EXPECT_EQ(view.messages, fault.canBeEmptied ? Messages{} : Messages{std::string(msg::kRecordOpenFailed)});
    view.messages.clear();

    view.Type(testing::TwoSolutionPuzzle());
    engine.Press();
    EXPECT_EQ(view.messages,
              (Messages{std::string(msg::kVeryHard), std::string(msg::kFinalProgram),
                        std::string(msg::kRecordOpenFailed),
                        "解答記録ファイルに記録できなかった解が 2 個あります。", std::string(msg::kDone)}));
    EXPECT_TRUE(engine.lastPress().solved);
    EXPECT_EQ(engine.search().lastOutcome().solutions, 2);
    EXPECT_EQ(engine.search().lastOutcome().unrecorded, 2);
    const std::string greater = GreaterSolution();
    for (int k = 0; k < 81; ++k) {
        EXPECT_EQ(engine.board().cells[k].value, greater[k] - '0') << k;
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
    void ShowMessage(std::string_view text) override {
        m_inner.ShowMessage(text);
        if (text == msg::kRecordOpenFailed && m_repair) std::exchange(m_repair, nullptr)();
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
    Engine engine(view, path);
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
    void ShowMessage(std::string_view text) override {
        m_inner.ShowMessage(text);
        std::string grid;
        for (const std::string& box : m_inner.cellTexts) grid += box.empty() ? "." : box;
        shown.push_back({std::string(text), grid, m_inner.solveLevelText, m_inner.problemLevelText});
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
    Engine engine(view, dir / "kaito.txt");
    inner.Type(testing::kManySolutionsPuzzle);
    engine.Press();
    ASSERT_EQ(engine.lastPress().end, PressResult::End::Searched);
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
    EXPECT_EQ(engine.search().lastOutcome().unrecorded, testing::kManySolutionsCount);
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
            Engine engine(view, record);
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

}  // namespace
}  // namespace vexa
