// Hostile but valid work: puzzles that make the engine work hard or that
// contradict themselves. Each run must end by itself, with the messages of a
// search that gave up, found nothing or found everything; the press must not
// allocate (all storage is fixed, so memory stays bounded however long the
// search runs); and the solution record must hold exactly the solutions that
// an independent solver finds, in the same order.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "support/allocation_counter.h"
#include "support/boards.h"
#include "support/reference_solver.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

using Messages = std::vector<MessageId>;

// Keeps the messages of one press in fixed storage, so that listening does
// not allocate either.
class MessageLog {
   public:
    void Add(const PressResult& press) {
        for (const MessageNote& message : press.messages) {
            if (m_count < m_kept.size()) m_kept[m_count] = message.id;
            ++m_count;
        }
    }
    void Clear() { m_count = 0; }
    Messages Kept() const { return {m_kept.begin(), m_kept.begin() + std::min(m_count, m_kept.size())}; }

   private:
    std::array<MessageId, 16> m_kept{};
    std::size_t m_count = 0;
};

std::string Swapped(std::string puzzle, int a, int b) {
    std::swap(puzzle[a], puzzle[b]);
    return puzzle;
}

// The two-solution puzzle with two whole rows of different bands exchanged:
// every row and column still holds each digit once, six boxes do not.
std::string RowsExchanged(int r1, int r2) {
    std::string puzzle = testing::TwoSolutionPuzzle();
    for (int c = 0; c < 9; ++c) std::swap(puzzle[9 * r1 + c], puzzle[9 * r2 + c]);
    return puzzle;
}

std::string RecordBlocks(const std::vector<std::string>& grids) {
    std::string blocks;
    for (const std::string& grid : grids) {
        for (int k = 0; k < 81; ++k) {
            blocks += ' ';
            blocks += grid[k];
            blocks += k % 9 < 8 ? ',' : '\n';
        }
        blocks += '\n';
    }
    return blocks;
}

struct Case {
    const char* what;
    std::string puzzle;
    std::function<void(Board&)> prepare;  // flags left by earlier presses, if any
    Messages lastPress;
    bool comparedWithReference;  // false where the search gives up or no row can be filled
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

struct HostileWorkTest : ::testing::TestWithParam<Case> {
    testing::TempDir dir;
    MessageLog log;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(dir / "kaito.txt");
};

TEST_P(HostileWorkTest, EndsWithItsMessagesWithoutAllocatingAndRecordsEverySolutionInOrder) {
    const Case& c = GetParam();
    ASSERT_TRUE(engine->record().Empty());
    CellValues values{};
    for (int k = 0; k < 81; ++k) values[k] = c.puzzle[k] == '.' ? 0 : c.puzzle[k] - '0';
    if (c.prepare) c.prepare(engine->board());

    int presses = 0;
    long allocations = 0;
    {
        const testing::AllocationCounter counter;
        SearchObserver toTheEnd;
        while (presses < 100) {
            log.Clear();
            const PressResult* press = &engine->Press(values);
            log.Add(*press);
            if (press->end == PressResult::End::SearchNext) {
                press = &engine->Search(toTheEnd);
                log.Add(*press);
            }
            ++presses;
            if (press->end != PressResult::End::Deduced) break;
            values = engine->values();
        }
        allocations = counter.count();
    }

    EXPECT_EQ(engine->lastPress().end, PressResult::End::Searched);
    EXPECT_LE(presses, 82);
    EXPECT_EQ(log.Kept(), c.lastPress);
    EXPECT_EQ(allocations, 0);
    const std::string record = testing::ReadFile(dir / "kaito.txt");
    if (!c.comparedWithReference) {
        EXPECT_EQ(record, "");
        return;
    }
    const std::vector<std::string> solutions = testing::ReferenceSolver(c.puzzle).Solutions();
    EXPECT_EQ(engine->search().lastOutcome().solutions, static_cast<long>(solutions.size()));
    EXPECT_EQ(record, RecordBlocks(solutions));
    if (solutions.empty()) return;
    for (int k = 0; k < 81; ++k) EXPECT_EQ(engine->board().cells[k].value, solutions.back()[k] - '0') << k;
}

const Messages kNoSolution{MessageId::VeryHard, MessageId::FinalProgram, MessageId::Impossible};

INSTANTIATE_TEST_SUITE_P(
    Puzzles, HostileWorkTest,
    ::testing::Values(
        Case{
            "EmptyGrid",
            std::string(81, '.'),
            nullptr,
            {MessageId::VeryHard, MessageId::FinalProgram, MessageId::PatternOverflow, MessageId::Impossible},
            false},
        Case{"EveryCellExcluded", std::string(81, '.'),
             [](Board& board) {
                 for (Cell& cell : board.cells) cell.excluded.fill(1);
             },
             kNoSolution, false},
        // Exchanging two cells of one column inside a box repeats digits in two rows only.
        Case{"DigitTwiceInARow", Swapped(testing::TwoSolutionPuzzle(), 0, 9), nullptr, kNoSolution, true},
        // Exchanging two cells of one row inside a box repeats digits in two columns only.
        Case{"DigitTwiceInAColumn", Swapped(testing::TwoSolutionPuzzle(), 0, 1), nullptr, kNoSolution, true},
        Case{"DigitTwiceInABox", RowsExchanged(0, 6), nullptr, kNoSolution, true},
        Case{"AboutAThousandSolutions",
             std::string(testing::kManySolutionsPuzzle),
             nullptr,
             {MessageId::VeryHard, MessageId::FinalProgram, MessageId::Done},
             true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vexa
