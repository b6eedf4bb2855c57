#pragma once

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
class ReferenceSolver {
public:
    explicit ReferenceSolver(std::string_view puzzle) : m_grid(puzzle.substr(0, 81)) {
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
            if (!Allowed(k, d)) continue;
            Place(k, d);
            m_grid[k] = static_cast<char>('0' + d);
            Solve(k + 1, limit, solutions);
            m_grid[k] = '.';
            Remove(k, d);
        }
    }

    std::string m_grid;
    std::array<unsigned, 9> m_rows{}, m_cols{}, m_boxes{};
    bool m_consistent = true;
};

}  // namespace vexa::testing
