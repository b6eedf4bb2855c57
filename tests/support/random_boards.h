#pragma once

#include <random>

#include "reference/mirrored_board.h"

namespace vexa::testing {

// A board in any state the flags and values allow: givens (some outside
// 1..9), found flags, excluded flags of every density, and a mirror (for the
// naive rules) that is either in step or a copy of another such board.
class RandomBoards {
   public:
    explicit RandomBoards(unsigned seed) : m_random(seed) {}

    MirroredBoard Next() {
        MirroredBoard board(Fill());
        if (Percent() >= 50) board.boxCells = MirroredBoard(Fill()).boxCells;
        return board;
    }
    int Percent() { return std::uniform_int_distribution<int>(0, 99)(m_random); }
    std::mt19937& engine() { return m_random; }

   private:
    Board Fill() {
        Board board;
        const int givenPercent = Percent();
        const int excludedPercent = Percent();
        for (Cell& cell : board.cells) {
            cell.given = Percent() < givenPercent;
            cell.found = Percent() < 20;
            cell.value =
                cell.given || Percent() < 10 ? std::uniform_int_distribution<int>(1, 9)(m_random) : 0;
            if (Percent() < 3) cell.value = std::uniform_int_distribution<int>(-20, 20)(m_random);
            for (auto& flag : cell.excluded) flag = Percent() < excludedPercent;
        }
        board.solveLevel = Percent() % 4;
        board.problemLevel = Percent() % 4;
        return board;
    }
    std::mt19937 m_random;
};

}  // namespace vexa::testing
