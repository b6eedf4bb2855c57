/*
 * Counts the calls made to the dialog and checks every solution a search reports while a board is
 * watched. PollSearch compares the reported count with solutionsSeen, and CheckSolution reads the
 * grid from the watched board and raises that count. ResetCounts has to come before each search,
 * since a count left from an earlier one would keep new solutions from being checked.
 */
#include "support/counting_view.h"

#include "support/check.h"
#include "support/grid_checks.h"

namespace vexa::fuzz {

void CountingView::SetCellText(int cell, std::string_view) {
    VEXA_FUZZ_CHECK(cell >= 0 && cell < kCellCount, "text set into a box that does not exist");
    ++cellTexts;
}

void CountingView::SetLevelText(LevelBox, std::string_view) { ++levelTexts; }

SearchCommand CountingView::PollSearch(const SearchProgress& progress) {
    VEXA_FUZZ_CHECK(progress.fraction >= 0 && progress.fraction < 1,
                    "the share of the search done is out of range");
    if (m_watched != nullptr && progress.solutions > solutionsSeen) {
        // The board holds only the latest solution, so a jump, say from 2 seen to 4 reported,
        // would leave the third unchecked.
        VEXA_FUZZ_CHECK(progress.solutions == solutionsSeen + 1, "a solution went by without a poll");
        CheckSolution();
    }
    return SearchCommand::Continue;
}

std::string_view CountingView::GetCellText(int cell) {
    VEXA_FUZZ_CHECK(cell >= 0 && cell < kCellCount, "text read from a box that does not exist");
    return {};
}

void CountingView::ShowMessage(const MessageNote& message) {
    ++messages;
    lastMessage = message.id;
}

void CountingView::FocusCell(int cell) {
    VEXA_FUZZ_CHECK(cell >= 0 && cell < kCellCount, "focus on a box that does not exist");
}

void CountingView::ResetCounts() {
    cellTexts = levelTexts = messages = repaints = 0;
    lastMessage = {};
    lostSolutions = 0;
    solutionsSeen = 0;
}

void CountingView::WatchSolutions(const Board* board,
                                  const std::vector<std::array<std::int32_t, kCellCount>>* expected) {
    m_watched = board;
    m_expected = expected;
    // A copy, because the search writes into the watched board; the board and the expected list
    // are kept as pointers and must outlive the watching.
    if (board != nullptr) m_givens = *board;
}

void CountingView::CheckSolution() {
    const Board& board = *m_watched;
    VEXA_FUZZ_CHECK(IsSolvedGrid(board), "the search found a grid that is no solution");
    std::array<std::int32_t, kCellCount> solution{};
    for (int k = 0; k < kCellCount; ++k) {
        solution[k] = board.cells[k].value;
        if (m_givens.cells[k].given) {
            VEXA_FUZZ_CHECK(solution[k] == m_givens.cells[k].value, "a solution changed a given digit");
        }
    }
    // Arrays compare cell by cell from the first, so the strict order also rules out a repeated
    // solution.
    VEXA_FUZZ_CHECK(solutionsSeen == 0 || m_lastSolution < solution, "solutions are not in ascending order");
    if (m_expected != nullptr) {
        const auto n = static_cast<std::size_t>(solutionsSeen);
        VEXA_FUZZ_CHECK(n < m_expected->size() && (*m_expected)[n] == solution,
                        "a solution is not the one the model of the search finds next");
    }
    m_lastSolution = solution;
    ++solutionsSeen;
}

}  // namespace vexa::fuzz
