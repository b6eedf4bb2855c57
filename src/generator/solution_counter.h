#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"
#include "formats/puzzle.h"
#include "generator/seeded_random.h"

namespace vexa {

// A fast solver of its own for the puzzle generator: counts solutions up to
// a limit, asks whether another solution exists, and fills random grids.
// Each cell keeps its candidates as nine bits; placing a digit strikes it
// from the cell's 20 peers, cells left with one candidate and digits left
// with one place in a row, column or box are placed in turn, and the search
// branches on an open cell with the fewest candidates. All storage is fixed
// and lives in the object; nothing is allocated per call.
class SolutionCounter {
   public:
    // The solutions of `puzzle`, counted up to `limit`. Values outside 0..9
    // and givens that clash leave none.
    int Count(const Puzzle& puzzle, int limit);
    // Whether `puzzle` has a solution in which `cell` holds a digit other
    // than `digit`. With a unique solution known, asking this for a cell
    // just emptied tells whether the puzzle stayed unique, and mostly takes
    // less work than counting to two: the branch that leads back to the
    // known solution is cut off from the start.
    bool HasSolutionAvoiding(const Puzzle& puzzle, int cell, int digit);
    // A complete grid drawn at random: the search from the empty grid, with
    // the digits of each branch tried in random order.
    void RandomGrid(SeededRandom& random, Puzzle& grid);

    // The latest solution found by any of the above.
    const Puzzle& lastSolution() const { return m_solution; }

   private:
    struct State {
        std::array<std::uint16_t, kCellCount> candidates;  // bit d - 1 for digit d
        std::array<std::uint8_t, kCellCount> placed;       // 1 once the cell's digit is settled
    };

    // Sets up level 0 from the givens; `avoidCell` (or -1) loses `avoidDigit`
    // first. False when the givens already clash.
    bool Start(const Puzzle& puzzle, int avoidCell, int avoidDigit);
    bool Place(State& state, int cell, std::uint16_t bit);
    // Places queued cells and hidden singles until nothing changes; false on
    // a contradiction.
    bool Propagate(State& state);
    void Search(int depth);

    std::array<State, kCellCount + 1> m_levels;    // the state at each depth of the search
    std::array<std::uint8_t, kCellCount> m_queue;  // cells left with a single candidate, to place
    int m_queueHead = 0, m_queueTail = 0;
    int m_limit = 0, m_count = 0;
    SeededRandom* m_random = nullptr;  // when set, branches try their digits in random order
    Puzzle m_solution{};
};

}  // namespace vexa
