/*
 * Keeps the count of the latest search and moves the grid through its recorded solutions.
 * TakeSearch decides whether browsing is possible and remembers where the run lies; Step reads one
 * block of it, checks it against the board and only then copies the digits in. After a failed
 * step, browsing stays off until another TakeSearch allows it.
 */
#include "presentation/solution_browser.h"

#include "presentation/conflicts.h"

namespace vexa {

void SolutionBrowser::TakeSearch(const Engine& engine) {
    *this = SolutionBrowser();
    const SolutionSearch::Outcome& outcome = engine.search().lastOutcome();
    if (outcome.overflowRow >= 0) {
        m_count.kind = Count::Kind::Unknown;
        return;
    }
    m_count.kind = Count::Kind::Number;
    m_count.solutions = outcome.stopped ? outcome.solutions - outcome.unrecorded : outcome.solutions;
    const SolutionRecord& record = engine.record();
    m_where.run = outcome.recorded;
    m_browsable = outcome.solutions >= 2 && outcome.unrecorded == 0 &&
                  m_where.run.blocks == outcome.solutions && record.searchFile(m_where.device, m_where.inode);
    if (!m_browsable) return;
    m_path = record.path();
    // The run's last index, so a first step forward wraps to 0 and shows solution 1.
    m_at = outcome.solutions - 1;
}

bool SolutionBrowser::Step(int direction, Engine& engine) {
    if (!m_browsable) return false;
    const std::int64_t n = m_count.solutions;
    // Adding n keeps the index in range, since % keeps the sign: from 0 with -1 and n = 5, (-1 % 5
    // + 5) % 5 = 4, the last.
    const std::int64_t next = ((m_at + direction) % n + n) % n;
    CellValues values{};
    if (!ReadRecordedSolution(m_path, m_where, next, values) || !IsSolutionOf(values, engine.board())) {
        EndBrowsing();
        return false;
    }
    m_at = next;
    m_count.shown = next + 1;
    Board& board = engine.board();
    for (int k = 0; k < kCellCount; ++k) {
        board.cells[static_cast<std::size_t>(k)].value = values[static_cast<std::size_t>(k)];
    }
    return true;
}

bool IsSolutionOf(const CellValues& values, const Board& board) {
    // Every cell holds a digit, the givens theirs, and none repeats: each
    // unit then holds 1 to 9 once.
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t v = values[static_cast<std::size_t>(k)];
        const Cell& cell = board.cells[static_cast<std::size_t>(k)];
        if (v < 1 || v > 9 || (cell.given && cell.value != v)) return false;
    }
    return !GridConflicts(values).any();
}

}  // namespace vexa
