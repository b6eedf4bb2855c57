// A solution record that fails in each way a disk can: the user is told once
// for every solution that could not be recorded, the search still goes on to
// the end, reports success and leaves the last solution in the grid, and a
// solution found once the record works again is written normally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/engine.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"
#include "engine/messages.h"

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

std::string Block(std::string_view grid) {
    std::string block;
    for (int k = 0; k < 81; ++k) {
        block += ' ';
        block += grid[k];
        block += k % 9 < 8 ? ',' : '\n';
    }
    return block + "\n";
}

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

TEST_P(RecordFaultTest, EveryUnrecordedSolutionIsReportedAndTheSearchGoesOn) {
    const Fault& fault = GetParam();
    Engine engine(view, fault.recordPath(dir));
    EXPECT_EQ(engine.EmptySolutionRecord(), fault.canBeEmptied);
    EXPECT_EQ(view.messages, fault.canBeEmptied ? Messages{} : Messages{std::string(msg::kRecordOpenFailed)});
    view.messages.clear();

    view.Type(testing::TwoSolutionPuzzle());
    engine.Press();
    EXPECT_EQ(view.messages, (Messages{std::string(msg::kVeryHard), std::string(msg::kFinalProgram),
                                       std::string(msg::kRecordOpenFailed),
                                       std::string(msg::kRecordOpenFailed), std::string(msg::kDone)}));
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
    // The first (smaller) solution is lost and was reported; the second is on disk.
    EXPECT_EQ(testing::ReadFile(path), Block(GreaterSolution()));
}

}  // namespace
}  // namespace vexa
