// The exhaustive search over cells: the lowest open cell in row-major order
// takes its digits in ascending order, and after each choice the candidates
// are narrowed (DigitBands). Narrowing only settles what every solution
// below the choice holds anyway, and each choice fixes the lowest cell not
// fixed above it, so each solution is met exactly once and in ascending
// row-major order.
#include "search/solution_search.h"

#include <bit>

#include "board/candidate_mask.h"
#include "search/row_fillings.h"

namespace vexa {

bool SolutionSearch::SearchAllSolutions(SearchObserver& observer) {
    m_observer = &observer;
    m_outcome = Outcome{};
    m_started = std::chrono::steady_clock::now();
    m_stepsToPoll = m_pollSteps;
    if (const int row = m_rowLimit ? FindOverflowRow() : -1; row >= 0) {
        m_outcome.overflowRow = row;
        return false;
    }
    bool found = false;
    {
        const SolutionRecord::SearchScope recording(m_record);  // the record stays open until the search ends
        if (m_levels[0].Start(m_board)) Descend(0, found);
        CountUnrecorded(m_record.EndSearch());
        m_outcome.recorded = m_record.searchRun();
    }
    return found;
}

int SolutionSearch::FindOverflowRow() const {
    for (int r = 0; r < 9; ++r) {
        if (RowFillingsReach(m_board, r, kRowFillingLimit)) return r;
    }
    return -1;
}

void SolutionSearch::Descend(int depth, bool& found) {
    const DigitBands& here = m_levels[static_cast<std::size_t>(depth)];
    const int k = here.LowestOpenCell();
    if (k < 0) {
        TakeSolution(here, depth, found);
        return;
    }
    if (here.OpenCount() >= m_trialOpenCells) {
        // With no solution below, or only one, there is nothing to order:
        // the walk ahead has met it already.
        const int below = SolutionsBelow(depth);
        if (m_outcome.stopped || below == 0) return;
        if (below == 1) {
            TakeSolution(m_witness, depth, found);
            return;
        }
    }
    unsigned digits = here.DigitsOf(k);
    const int options = BitCount(digits);
    m_options[static_cast<std::size_t>(depth)] = static_cast<std::uint8_t>(options);
    m_tried[static_cast<std::size_t>(depth)] = 0;
    for (; digits != 0; digits &= digits - 1, ++m_tried[static_cast<std::size_t>(depth)]) {
        if (--m_stepsToPoll == 0 && Poll(depth + 1)) return;
        DigitBands& next = m_levels[static_cast<std::size_t>(depth) + 1];
        next = here;
        if (!next.Choose(k, std::countr_zero(digits) + 1)) continue;
        Descend(depth + 1, found);
        if (m_outcome.stopped) return;
    }
}

int SolutionSearch::SolutionsBelow(int depth) {
    m_trial[0] = m_levels[static_cast<std::size_t>(depth)];
    m_trialFrom = depth;
    m_trialSolutions = 0;
    Walk(0);
    return m_trialSolutions;
}

bool SolutionSearch::Walk(int depth) {
    const DigitBands& here = m_trial[static_cast<std::size_t>(depth)];
    // A digit with few ways through a band or stack splits the solutions
    // with the most settled by each part.
    DigitBands::Split split;
    if (here.FewestMatchings(split)) {
        for (unsigned matchings = split.matchings; matchings != 0; matchings &= matchings - 1) {
            DigitBands& next = m_trial[static_cast<std::size_t>(depth) + 1];
            next = here;
            if (--m_stepsToPoll == 0 && Poll(m_trialFrom)) return true;
            if (next.TakeMatching(split, std::countr_zero(matchings)) && Walk(depth + 1)) return true;
            if (m_outcome.stopped) return true;
        }
        return false;
    }
    const int k = here.NarrowestOpenCell();
    if (k < 0) {
        if (m_trialSolutions++ == 0) m_witness = here;
        return m_trialSolutions == 2;
    }
    for (unsigned digits = here.DigitsOf(k); digits != 0; digits &= digits - 1) {
        DigitBands& next = m_trial[static_cast<std::size_t>(depth) + 1];
        next = here;
        // The walk can be long on a nearly empty grid: it polls too, with the
        // progress of the choices that led to it.
        if (--m_stepsToPoll == 0 && Poll(m_trialFrom)) return true;
        if (next.Choose(k, std::countr_zero(digits) + 1) && Walk(depth + 1)) return true;
        if (m_outcome.stopped) return true;
    }
    return false;
}

bool SolutionSearch::Poll(int depth) {
    const auto now = std::chrono::steady_clock::now();
    CountUnrecorded(m_record.CheckAtPoll(now));
    // Each choice made so far counts as its share of its cell's digits; the
    // choices below refine the share of the one above.
    double fraction = 0;
    for (int n = depth - 1; n >= 0; --n) {
        fraction = (m_tried[static_cast<std::size_t>(n)] + fraction) / m_options[static_cast<std::size_t>(n)];
    }
    m_stepsToPoll = m_pollSteps;
    SearchProgress progress;
    progress.solutions = m_outcome.solutions;
    progress.recordBytes = m_record.size();
    progress.elapsed = now - m_started;
    progress.fraction = fraction;
    m_outcome.stopped = m_observer->OnProgress(progress) == SearchCommand::Stop;
    return m_outcome.stopped;
}

void SolutionSearch::TakeSolution(const DigitBands& solution, int depth, bool& found) {
    if (!RoomToRecord()) return;
    solution.WriteSolution(m_board);
    found = true;
    RecordSolution();
    Poll(depth);
}

bool SolutionSearch::RoomToRecord() {
    if (m_record.RoomForBlock()) return true;
    // Stopped before the solution reaches the board: the board keeps the
    // last one recorded, as after a stop at a poll.
    m_outcome.stopped = true;
    m_outcome.diskNearlyFull = true;
    return false;
}

void SolutionSearch::RecordSolution() {
    ++m_outcome.solutions;
    if (m_record.Append(m_board)) {
        m_observer->OnSolutionRecorded(m_board);
    } else {
        CountUnrecorded(1);
    }
}

void SolutionSearch::CountUnrecorded(std::int64_t lost) {
    if (lost == 0) return;
    m_outcome.unrecorded += lost;
    m_observer->OnSolutionsLost(lost, m_outcome.unrecorded, m_board);
}

}  // namespace vexa
