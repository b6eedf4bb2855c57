// The column and box checks of the combination search, held against their
// naive form (a recount of every chosen row) on random walks through real
// pattern tables.
#include <gtest/gtest.h>

#include <random>

#include "engine/search_fixture.h"
#include "support/puzzle_lines.h"

namespace vexa {
namespace {

using testing::SearchPair;

// Gives the puzzle's digits and rules each digit out of its row, column and
// box peers, as candidate marking would, so that rows have patterns that
// sometimes fit together and sometimes do not.
void LoadPuzzle(Board& board, const std::string& puzzle) {
    for (int k = 0; k < kCellCount; ++k) {
        Cell& cell = board.cells[k];
        cell.given = puzzle[k] >= '1' && puzzle[k] <= '9';
        cell.value = cell.given ? puzzle[k] - '0' : 0;
    }
    for (Cell& cell : board.cells) {
        if (cell.given) continue;
        for (const Cell& peer : board.cells) {
            const bool related = peer.row == cell.row || peer.col == cell.col || peer.box == cell.box;
            if (related && peer.given) Exclude(cell, peer.value);
        }
    }
}

TEST(CombinationChecks, SameAsRecountOnRandomWalks) {
    const auto puzzles = testing::ReadPuzzleLines("tdoku_test_puzzles.txt");
    ASSERT_FALSE(puzzles.empty());
    std::mt19937 random(7);
    int walksThatPassedABand = 0;
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        SearchPair pair("checks");
        LoadPuzzle(pair.board, puzzle);
        pair.SyncBoards();
        std::array<int, 9> counts{};
        bool usable = true;
        for (int r = 0; r < 9; ++r) {
            usable = usable && pair.fast->GenerateRowPatterns(r, 0) && pair.naive->GenerateRowPatterns(r, 0);
            counts[r] = pair.fast->patternCount;
            usable = usable && counts[r] > 0;
            pair.fast->patternCount = 0;
            pair.naive->patternCount = 0;
        }
        if (!usable) continue;
        for (int walk = 0; walk < 200; ++walk) {
            Choice chosen{};
            for (int k = 1; k <= 9; ++k) {
                // Mostly a choice that passes so far, so that walks get deep.
                const int tries = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 1 : 40;
                for (int t = 0; t < tries; ++t) {
                    chosen[k - 1] = std::uniform_int_distribution<int>(0, counts[k - 1] - 1)(random);
                    if (pair.naive->CheckColumns(k, chosen)) break;
                }
                const bool naivePass = pair.naive->CheckColumns(k, chosen);
                ASSERT_EQ(pair.fast->CheckColumns(k, chosen), naivePass) << "k " << k;
                if (k % 3 == 0) {
                    ASSERT_EQ(pair.fast->CheckBandBoxes(k, chosen), pair.naive->CheckBandBoxes(k, chosen))
                        << "k " << k;
                    walksThatPassedABand += naivePass;
                }
                if (!naivePass) break;
            }
        }
    }
    EXPECT_GT(walksThatPassedABand, 0) << "no walk got past a band: the walks test too little";
}

}  // namespace
}  // namespace vexa
