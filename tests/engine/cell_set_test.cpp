#include "board/cell_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vexa {
namespace {

std::vector<int> Visited(const CellSet& cells) {
    std::vector<int> visited;
    ForEachCell(cells, [&](int k) { visited.push_back(k); });
    return visited;
}

// The two words meet between cells 63 and 64; both ends and that seam must
// survive the trip into bits and back, in ascending order.
TEST(CellSetTest, GathersAndVisitsInAscendingOrderAcrossBothWords) {
    const std::vector<std::vector<int>> cases = {
        {}, {0}, {80}, {63, 64}, {0, 1, 40, 62, 63, 64, 65, 79, 80},
    };
    for (const std::vector<int>& wanted : cases) {
        const CellSet cells =
            CellsWhere([&](int k) { return std::find(wanted.begin(), wanted.end(), k) != wanted.end(); });
        EXPECT_EQ(Visited(cells), wanted);
    }
}

TEST(CellSetTest, EveryCell) {
    const std::vector<int> visited = Visited(CellsWhere([](int) { return true; }));
    ASSERT_EQ(visited.size(), static_cast<std::size_t>(kCellCount));
    for (int k = 0; k < kCellCount; ++k) EXPECT_EQ(visited[k], k);
}

}  // namespace
}  // namespace vexa
