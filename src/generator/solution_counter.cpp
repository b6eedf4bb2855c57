/*
 * Counts the solutions of a grid, up to a limit, by constraint propagation and depth-first
 * guessing, with each cell's open digits held as a 9-bit mask. Start loads the givens into level 0
 * of a stack of states; Place fixes one cell and strikes its digit from the peers; Propagate
 * repeats this until nothing more is forced; Search then guesses and copies the state one level
 * down. The levels, the queue and the count are members shared by these steps, so one counter runs
 * one query at a time.
 */
#include "generator/solution_counter.h"

#include <bit>

#include "board/candidate_mask.h"

namespace vexa {
namespace {

constexpr std::uint16_t kAllDigits = 0x1FF;

// The 27 units: rows 0..8, columns 9..17, boxes 18..26.
struct Tables {
    std::array<std::array<std::uint8_t, 9>, 27> units{};
    // A cell has 20 peers: 8 in its row, 8 in its column and the 4 cells of its box that lie in
    // neither.
    std::array<std::array<std::uint8_t, 20>, kCellCount> peers{};
};

constexpr Tables MakeTables() {
    Tables t;
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            t.units[i][j] = static_cast<std::uint8_t>(9 * i + j);
            t.units[9 + i][j] = static_cast<std::uint8_t>(9 * j + i);
            t.units[18 + i][j] = static_cast<std::uint8_t>(CellInBox(i, j));
        }
    }
    for (int k = 0; k < kCellCount; ++k) {
        int n = 0;
        for (int p = 0; p < kCellCount; ++p) {
            const bool sameRow = p / 9 == k / 9, sameCol = p % 9 == k % 9;
            const bool sameBox = BoxOfCell(p) == BoxOfCell(k);
            if (p != k && (sameRow || sameCol || sameBox)) t.peers[k][n++] = static_cast<std::uint8_t>(p);
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();

// True for an empty mask too, so callers rule out zero first.
bool Single(std::uint16_t bits) { return (bits & (bits - 1)) == 0; }

}  // namespace

// Returns false as soon as the givens contradict each other. The avoided digit is struck before
// the givens go in, so a given of that digit in that cell fails as well. An avoidCell of -1 avoids
// nothing.
bool SolutionCounter::Start(const Puzzle& puzzle, int avoidCell, int avoidDigit) {
    State& state = m_levels[0];
    state.candidates.fill(kAllDigits);
    state.placed.fill(0);
    m_queueHead = m_queueTail = 0;
    if (avoidCell >= 0) {
        state.candidates[avoidCell] &= static_cast<std::uint16_t>(~(1u << (avoidDigit - 1)));
        if (Single(state.candidates[avoidCell]))
            m_queue[m_queueTail++] = static_cast<std::uint8_t>(avoidCell);
    }
    for (int k = 0; k < kCellCount; ++k) {
        const int value = puzzle[k];
        if (value == 0) continue;
        if (value < 0 || value > 9) return false;
        const auto bit = static_cast<std::uint16_t>(1u << (value - 1));
        if ((state.candidates[k] & bit) == 0 || state.placed[k]) return false;
        if (!Place(state, k, bit)) return false;
    }
    return Propagate(state);
}

// A peer already placed with the same digit is left with no candidates, which is how a clash
// shows. A peer is queued only on falling to one candidate, so it enters once per propagation.
bool SolutionCounter::Place(State& state, int cell, std::uint16_t bit) {
    state.candidates[cell] = bit;
    state.placed[cell] = 1;
    for (const std::uint8_t peer : kTables.peers[cell]) {
        std::uint16_t left = state.candidates[peer];
        if ((left & bit) == 0) continue;
        left &= static_cast<std::uint16_t>(~bit);
        state.candidates[peer] = left;
        if (left == 0) return false;
        if (Single(left)) m_queue[m_queueTail++] = peer;
    }
    return true;
}

bool SolutionCounter::Propagate(State& state) {
    for (;;) {
        while (m_queueHead < m_queueTail) {
            const int cell = m_queue[m_queueHead++];
            // A queued cell may have been placed since, as a given or a hidden single.
            if (!state.placed[cell] && !Place(state, cell, state.candidates[cell])) return false;
        }
        // Hidden singles: a digit with one place left in a unit goes there.
        bool placedAny = false;
        for (const auto& unit : kTables.units) {
            std::uint16_t once = 0, twice = 0, settled = 0;
            for (const std::uint8_t cell : unit) {
                const std::uint16_t bits = state.candidates[cell];
                // Must come before the update of once, or every digit would count as seen twice.
                // Masks 011 and 110 give twice 010 and once 111, leaving 101 as seen once.
                twice |= once & bits;
                once |= bits;
                settled |= state.placed[cell] ? bits : 0;
            }
            if (once != kAllDigits) return false;  // a digit has no place left in the unit
            const std::uint16_t hidden = once & ~twice & ~settled;
            if (hidden == 0) continue;
            for (const std::uint8_t cell : unit) {
                if (state.placed[cell]) continue;
                const std::uint16_t bit = state.candidates[cell] & hidden;
                if (bit == 0) continue;
                if (!Single(bit)) return false;  // two digits need this one cell
                if (!Place(state, cell, bit)) return false;
                placedAny = true;
            }
        }
        // On success each cell is either placed or has at least two candidates; Search relies on
        // this.
        if (!placedAny && m_queueHead == m_queueTail) return true;
    }
}

void SolutionCounter::Search(int depth) {
    const State& state = m_levels[depth];
    // The open cell with the fewest candidates; settled cells have one.
    int best = -1;
    int fewest = 10;
    for (int k = 0; k < kCellCount; ++k) {
        const int count = BitCount(state.candidates[k]);
        if (count > 1 && count < fewest) {
            fewest = count;
            best = k;
            // No open cell can have fewer than two.
            if (count == 2) break;
        }
    }
    if (best < 0) {
        for (int k = 0; k < kCellCount; ++k)
            m_solution[k] = static_cast<std::int8_t>(std::countr_zero(state.candidates[k]) + 1);
        ++m_count;
        return;
    }
    std::uint16_t untried = state.candidates[best];
    while (untried != 0) {
        std::uint16_t bit = untried & static_cast<std::uint16_t>(0 - untried);  // lowest first
        if (m_random != nullptr) {
            // Drawn even when one digit is left, so skipping that draw would change the grids a
            // seed gives. With untried 10110 and skip 1, rest becomes 10100 and bit 00100, the
            // digit 3.
            const auto skip = m_random->Below(static_cast<std::uint32_t>(BitCount(untried)));
            std::uint16_t rest = untried;
            for (std::uint32_t i = 0; i < skip; ++i) rest &= static_cast<std::uint16_t>(rest - 1);
            bit = rest & static_cast<std::uint16_t>(0 - rest);
        }
        untried &= static_cast<std::uint16_t>(~bit);
        State& next = m_levels[depth + 1];
        // Working on a copy leaves this level intact for the next digit, so nothing is undone
        // after a failed guess.
        next = state;
        m_queueHead = m_queueTail = 0;
        if (Place(next, best, bit) && Propagate(next)) Search(depth + 1);
        if (m_count >= m_limit) return;
    }
}

// The result stops at limit: a limit of 2 is enough to tell one solution from several.
int SolutionCounter::Count(const Puzzle& puzzle, int limit) {
    m_random = nullptr;
    m_limit = limit;
    m_count = 0;
    if (limit > 0 && Start(puzzle, -1, 0)) Search(0);
    return m_count;
}

bool SolutionCounter::HasSolutionAvoiding(const Puzzle& puzzle, int cell, int digit) {
    m_random = nullptr;
    m_limit = 1;
    m_count = 0;
    if (Start(puzzle, cell, digit)) Search(0);
    return m_count > 0;
}

void SolutionCounter::RandomGrid(SeededRandom& random, Puzzle& grid) {
    m_random = &random;
    m_limit = 1;
    m_count = 0;
    Puzzle empty{};
    if (Start(empty, -1, 0)) Search(0);
    // Keeps no pointer to the caller's generator after the call.
    m_random = nullptr;
    grid = m_solution;  // the empty grid always has a solution
}

}  // namespace vexa
