#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::testing {

// Every solution of an 81-character puzzle ('1'-'9' given, anything else
// empty), found by plain backtracking over the cells in row-major order with
// digits ascending, so the solutions come out in ascending row-major order.
// It shares no code with the engine, to check the engine's search against.
// Givens that already repeat a digit leave no solution. Stops after `limit`.
// `allowed[k]` (bit d for digit d) limits what an empty cell k may take, as
// a cell's candidates do; a given cell keeps its digit regardless.
class ReferenceSolver {
   public:
    static constexpr unsigned kAnyDigit = 0x3FE;
    using AllowedDigits = std::array<unsigned, 81>;
    static AllowedDigits AnyDigitAnywhere() {
        AllowedDigits allowed;
        allowed.fill(kAnyDigit);
        return allowed;
    }

    explicit ReferenceSolver(std::string_view puzzle, const AllowedDigits& allowed = AnyDigitAnywhere())
        : m_grid(puzzle.substr(0, 81)), m_allowed(allowed) {
        for (int k = 0; k < 81; ++k) {
            const char ch = m_grid[k];
            if (ch < '1' || ch > '9') {
                m_grid[k] = '.';
                continue;
            }
            if (!Allowed(k, ch - '0')) m_consistent = false;
            Place(k, ch - '0');
        }
    }

    std::vector<std::string> Solutions(std::size_t limit = 100000) {
        std::vector<std::string> solutions;
        if (m_consistent) Solve(0, limit, solutions);
        return solutions;
    }

    // The same list as Solutions(), found faster on puzzles with few givens
    // by always filling the empty cell with the fewest digits left first,
    // then sorted. Stops after `limit`; the list is then not the first ones.
    std::vector<std::string> SortedSolutions(std::size_t limit = 100000) const {
        std::vector<std::string> solutions;
        ReferenceSolver solver = *this;
        if (m_consistent) solver.SolveFewestFirst(limit, solutions);
        std::sort(solutions.begin(), solutions.end());
        return solutions;
    }

    // Some solution, or an empty text when there is none; found faster than
    // by Solutions(1) by always filling the empty cell with the fewest
    // digits left first, so not necessarily the smallest.
    std::string AnySolution() const {
        ReferenceSolver solver = *this;
        return m_consistent && solver.SolveAny() ? solver.m_grid : std::string();
    }

   private:
    static int Box(int k) { return 3 * (k / 27) + (k % 9) / 3; }
    bool Allowed(int k, int d) const {
        const unsigned bit = 1u << d;
        return !(m_rows[k / 9] & bit) && !(m_cols[k % 9] & bit) && !(m_boxes[Box(k)] & bit);
    }
    void Place(int k, int d) {
        m_rows[k / 9] |= 1u << d;
        m_cols[k % 9] |= 1u << d;
        m_boxes[Box(k)] |= 1u << d;
    }
    void Remove(int k, int d) {
        m_rows[k / 9] &= ~(1u << d);
        m_cols[k % 9] &= ~(1u << d);
        m_boxes[Box(k)] &= ~(1u << d);
    }
    void Solve(int k, std::size_t limit, std::vector<std::string>& solutions) {
        if (solutions.size() >= limit) return;
        if (k == 81) {
            solutions.push_back(m_grid);
            return;
        }
        if (m_grid[k] != '.') {
            Solve(k + 1, limit, solutions);
            return;
        }
        for (int d = 1; d <= 9; ++d) {
            if (!(m_allowed[k] & (1u << d)) || !Allowed(k, d)) continue;
            Place(k, d);
            m_grid[k] = static_cast<char>('0' + d);
            Solve(k + 1, limit, solutions);
            m_grid[k] = '.';
            Remove(k, d);
        }
    }

    bool SolveAny() {
        const int best = FewestDigitsCell();
        if (best < 0) return true;
        for (int d = 1; d <= 9; ++d) {
            if (!(m_allowed[best] & (1u << d)) || !Allowed(best, d)) continue;
            Place(best, d);
            m_grid[best] = static_cast<char>('0' + d);
            if (SolveAny()) return true;  // the grid keeps the solution
            m_grid[best] = '.';
            Remove(best, d);
        }
        return false;
    }

    // The empty cell with the fewest digits left, or -1 when the grid is full.
    int FewestDigitsCell() const {
        int best = -1;
        int fewest = 10;
        for (int k = 0; k < 81 && fewest > 1; ++k) {
            if (m_grid[k] != '.') continue;
            int count = 0;
            for (int d = 1; d <= 9; ++d) count += (m_allowed[k] & (1u << d)) && Allowed(k, d);
            if (count < fewest) {
                fewest = count;
                best = k;
            }
        }
        return best;
    }

    void SolveFewestFirst(std::size_t limit, std::vector<std::string>& solutions) {
        if (solutions.size() >= limit) return;
        const int best = FewestDigitsCell();
        if (best < 0) {
            solutions.push_back(m_grid);
            return;
        }
        for (int d = 1; d <= 9; ++d) {
            if (!(m_allowed[best] & (1u << d)) || !Allowed(best, d)) continue;
            Place(best, d);
            m_grid[best] = static_cast<char>('0' + d);
            SolveFewestFirst(limit, solutions);
            m_grid[best] = '.';
            Remove(best, d);
        }
    }

    std::string m_grid;
    AllowedDigits m_allowed;
    std::array<unsigned, 9> m_rows{}, m_cols{}, m_boxes{};
    bool m_consistent = true;
};

}  // namespace vexa::testing
