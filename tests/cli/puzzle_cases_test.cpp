// The tdoku unit-test puzzles, each with its known number of solutions, run
// through the whole press sequence as vexa-cli runs them.
#include <gtest/gtest.h>

#include <fstream>

#include "cli/puzzle_driver.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

struct Case {
    std::string puzzle;
    long solutions;
};

// Reads lines of the form "puzzle:count". A line whose first colon is not at index 81 is skipped,
// and a file that cannot be opened gives an empty list, which the test refuses.
std::vector<Case> LoadCases() {
    std::vector<Case> cases;
    std::ifstream in(VEXA_TEST_DATA_DIR "/tdoku_test_puzzles.counts");
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == 81) cases.push_back({line.substr(0, 81), std::stol(line.substr(82))});
    }
    return cases;
}

// Run needs an observer, but the test judges only the outcome, the engine's board and the record.
class SilentObserver final : public cli::PressObserver {
   public:
    void BeginPress(int, int) override {}
    void EndPress(const Engine&) override {}
    void OnMessage(const MessageNote&) override {}
};

// True when the board is full, keeps the puzzle's givens and has each digit once in every row,
// column and box. The range check comes first because the values index the ten-element counters
// below.
bool IsValidSolutionOf(const Board& board, const std::string& puzzle) {
    for (int k = 0; k < 81; ++k) {
        const int v = board.cells[k].value;
        if (v < 1 || v > 9) return false;
        if (puzzle[k] != '.' && puzzle[k] - '0' != v) return false;
    }
    for (int unit = 0; unit < 9; ++unit) {
        std::array<int, 10> row{}, col{}, box{};
        for (int i = 0; i < 9; ++i) {
            ++row[board.cells[9 * unit + i].value];
            ++col[board.cells[9 * i + unit].value];
            // Box `unit`, cell i within it: unit 4 and i 5 give row 3 + 1 = 4 and column 3 + 2 =
            // 5, so cell 41.
            ++box[board.cells[9 * (3 * (unit / 3) + i / 3) + 3 * (unit % 3) + i % 3].value];
        }
        for (int d = 1; d <= 9; ++d) {
            if (row[d] != 1 || col[d] != 1 || box[d] != 1) return false;
        }
    }
    return true;
}

TEST(PuzzleCasesTest, EveryPuzzleEndsWithItsKnownSolutionCount) {
    const std::vector<Case> cases = LoadCases();
    ASSERT_FALSE(cases.empty());
    testing::TempDir dir;
    // One driver runs all the cases, so the record is emptied once here and then grows from puzzle
    // to puzzle.
    auto driver = std::make_unique<cli::PuzzleDriver>(dir / "kaito.txt");
    ASSERT_TRUE(driver->EmptyRecord());
    SilentObserver observer;
    long recorded = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Puzzle puzzle;
        for (int k = 0; k < 81; ++k)
            puzzle[k] = static_cast<std::int8_t>(c.puzzle[k] == '.' ? 0 : c.puzzle[k] - '0');
        const cli::PuzzleOutcome outcome = driver->Run(puzzle, static_cast<int>(i + 1), -1, observer);
        SCOPED_TRACE(c.puzzle);
        if (outcome.lastEnd == PressResult::End::AllEntered) {
            // Solved by deduction alone: only a puzzle with one solution can be.
            EXPECT_EQ(c.solutions, 1);
            EXPECT_TRUE(IsValidSolutionOf(driver->engine().board(), c.puzzle));
            continue;
        }
        // Any end other than a full grid or a search stops the test here.
        ASSERT_EQ(outcome.lastEnd, PressResult::End::Searched);
        if (c.solutions == 0) {
            EXPECT_FALSE(outcome.solved);
            continue;
        }
        EXPECT_TRUE(outcome.solved);
        EXPECT_EQ(outcome.solutions, c.solutions);
        EXPECT_TRUE(IsValidSolutionOf(driver->engine().board(), c.puzzle));
        // Only searched solutions are added: puzzles completed by deduction have already left the
        // loop round, as they write nothing to the record.
        recorded += outcome.solutions;
    }
    const std::string record = testing::ReadFile(dir / "kaito.txt");
    // A recorded solution takes 9 * 27 + 1 = 244 bytes, so two solutions make 488. The exact size
    // shows that none is missing or written twice over the whole run.
    EXPECT_EQ(static_cast<long>(record.size()), recorded * (9 * 27 + 1));
}

}  // namespace
}  // namespace vexa
