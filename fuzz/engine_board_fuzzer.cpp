// Arbitrary boards through every rule and the search: values of any 32 bits,
// given, found and excluded bytes of any value, and for the naive rules a
// mirror in step or not (coordinates are always the board's own). Each rule
// is checked for what it may touch; the row filling counts, the overflow and
// the search's solutions and record are checked against a model of the
// search.
//
// An input is an options byte, then the 81 cells row by row, each as its
// given and found bytes, its nine flag bytes and its value (32 bits, little
// end first); with bit 0 of the options set, 81 more such records fill the
// mirror box by box. Missing bytes read as 0.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "reference/board_candidates.h"
#include "reference/board_pairs.h"
#include "reference/board_singles.h"
#include "search/row_fillings.h"
#include "search/solution_search.h"
#include "support/check.h"
#include "support/counting_view.h"
#include "support/grid_checks.h"
#include "support/row_work.h"
#include "support/search_work.h"

namespace {

using namespace vexa;
using namespace vexa::fuzz;

class Bytes {
   public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t Next() { return m_used < m_size ? m_data[m_used++] : 0; }
    std::int32_t NextInt32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{Next()} << (8 * i);
        return static_cast<std::int32_t>(v);
    }

   private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_used = 0;
};

void FillCell(Bytes& bytes, Cell& cell) {
    cell.given = bytes.Next();
    cell.found = bytes.Next();
    for (auto& flag : cell.excluded) flag = bytes.Next();
    cell.value = bytes.NextInt32();
}

bool OnlyFlagsChanged(const Cell& after, const Cell& before) {
    Cell withOldFlags = after;
    withOldFlags.excluded = before.excluded;
    return withOldFlags == before;
}

bool OnlyValueChanged(const Cell& after, const Cell& before) {
    Cell withOldValue = after;
    withOldValue.value = before.value;
    return withOldValue == before;
}

// A rule that only rules digits out: no field but the flags changes, no flag
// is cleared, and a flag it sets holds 1.
void CheckOnlyExclusionsAdded(const std::array<Cell, kCellCount>& after,
                              const std::array<Cell, kCellCount>& before, const char* rule) {
    for (int k = 0; k < kCellCount; ++k) {
        VEXA_FUZZ_CHECK(OnlyFlagsChanged(after[k], before[k]), rule);
        for (int d = 0; d < 9; ++d) {
            const std::uint8_t was = before[k].excluded[d], is = after[k].excluded[d];
            VEXA_FUZZ_CHECK(is == was || (is == 1 && was != 1), rule);
        }
    }
}

bool NewlyExcluded(const Cell& after, const Cell& before, int d) {
    return before.excluded[d - 1] == 0 && after.excluded[d - 1] != 0;
}

bool GivenPeerHolds(const MirroredBoard& board, int k, int d) {
    const int r = k / 9, c = k % 9, b = BoxOf(r, c);
    for (int i = 0; i < 9; ++i) {
        const Cell& inColumn = board.cells[9 * i + c];
        const Cell& inRow = board.cells[9 * r + i];
        const Cell& inBox = board.boxCells[9 * b + i];
        if ((inColumn.given && inColumn.value == d) || (inRow.given && inRow.value == d) ||
            (inBox.given && inBox.value == d)) {
            return true;
        }
    }
    return false;
}

void CheckMarkCandidates(MirroredBoard& board) {
    const MirroredBoard before = board;
    MarkCandidates(board);
    VEXA_FUZZ_CHECK(board.boxCells == before.boxCells, "candidate marking wrote the mirror");
    CheckOnlyExclusionsAdded(board.cells, before.cells, "candidate marking changed more than flags");
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        if (cell.given) {
            VEXA_FUZZ_CHECK(cell.excluded == before.cells[k].excluded,
                            "candidate marking touched a given cell");
            continue;
        }
        for (int d = 1; d <= 9; ++d) {
            const bool peerHolds = GivenPeerHolds(before, k, d);
            VEXA_FUZZ_CHECK(!peerHolds || !IsCandidate(cell, d),
                            "a digit of a given peer is still a candidate");
            VEXA_FUZZ_CHECK(peerHolds || !NewlyExcluded(cell, before.cells[k], d),
                            "a digit ruled out without cause");
        }
    }
}

void CheckApplySingles(MirroredBoard& board, CountingView& view) {
    const MirroredBoard before = board;
    view.ResetCounts();
    const bool placed = ApplySingles(board, view);
    for (const Cell& old : before.cells) {
        VEXA_FUZZ_CHECK(board.boxCells[MirroredBoard::TwinIndex(old)] == old,
                        "the mirror is not the refresh it started with");
    }
    VEXA_FUZZ_CHECK(view.repaints == 1, "singles did not ask for exactly one repaint");
    VEXA_FUZZ_CHECK(view.levelTexts == (placed ? 2 : 0),
                    "singles showed the grid without placing, or the reverse");
    VEXA_FUZZ_CHECK(view.messages == 0, "singles showed a message");
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        const Cell& old = before.cells[k];
        VEXA_FUZZ_CHECK(
            cell.given == old.given && cell.excluded == old.excluded && SameCoordinates(cell, old),
            "singles changed a flag or a coordinate");
        if (old.given) {
            VEXA_FUZZ_CHECK(cell == old, "singles wrote a given cell");
            continue;
        }
        int candidates = 0, only = 0;
        for (int d = 1; d <= 9; ++d) {
            if (IsCandidate(old, d)) ++candidates, only = d;
        }
        if (candidates == 1) {
            VEXA_FUZZ_CHECK(cell.value == only && cell.found == 1, "a naked single was not placed");
        }
        if (cell.value == old.value && cell.found == old.found) continue;
        VEXA_FUZZ_CHECK(placed, "singles wrote a digit but said it placed none");
        VEXA_FUZZ_CHECK(IsDigit(cell.value) && IsCandidate(old, cell.value) && cell.found == 1,
                        "singles wrote something that is not a candidate digit");
    }
}

// Pair rules set flags in a cell and in its twin alike, and only in open cells.
template <typename Rule>
void CheckPairRule(MirroredBoard& board, Rule rule, bool readsMirror, const char* name) {
    const MirroredBoard before = board;
    PairEliminationLog log;
    rule(board, &log);
    CheckOnlyExclusionsAdded(board.cells, before.cells, name);
    // The log notes exactly the flags newly set in cells, each once.
    std::array<std::uint16_t, kCellCount> noted{};
    for (const PairElimination& e : log.entries()) {
        VEXA_FUZZ_CHECK(NewlyExcluded(board.cells[e.cell], before.cells[e.cell], e.digit),
                        "a pair elimination noted for a flag the rule did not set");
        VEXA_FUZZ_CHECK((noted[e.cell] & (1u << e.digit)) == 0, "a pair elimination noted twice");
        noted[e.cell] = static_cast<std::uint16_t>(noted[e.cell] | (1u << e.digit));
    }
    CheckOnlyExclusionsAdded(board.boxCells, before.boxCells, name);
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        const int twin = MirroredBoard::TwinIndex(cell);
        const Cell& mirror = board.boxCells[twin];
        for (int d = 1; d <= 9; ++d) {
            const bool inCell = NewlyExcluded(cell, before.cells[k], d);
            const bool inMirror = NewlyExcluded(mirror, before.boxCells[twin], d);
            VEXA_FUZZ_CHECK(!inCell || !IsCandidate(mirror, d),
                            "a pair flag set in a cell but not in its twin");
            VEXA_FUZZ_CHECK(!inMirror || !IsCandidate(cell, d),
                            "a pair flag set in the mirror but not in its twin");
            VEXA_FUZZ_CHECK(!inCell || (noted[k] & (1u << d)) != 0,
                            "a pair flag set in a cell but not noted");
            const bool open = !cell.given || (readsMirror && !mirror.given);
            VEXA_FUZZ_CHECK(open || (!inCell && !inMirror), "a pair rule ruled a digit out of a given cell");
        }
    }
}

// The program's count of a row's fillings against the model's, capped at the
// overflow limit, and the quick answer whether a count reaches a cap on
// both sides of the count.
void CheckRowFillings(const Board& board, int row, int modelCount) {
    VEXA_FUZZ_CHECK(CountRowFillings(board, row, kRowFillingLimit) == modelCount,
                    "a row's fillings are miscounted");
    VEXA_FUZZ_CHECK(RowFillingsReach(board, row, kRowFillingLimit) == (modelCount >= kRowFillingLimit),
                    "a row's fillings are said to reach the limit wrongly");
    if (modelCount < kRowFillingLimit) {
        VEXA_FUZZ_CHECK(
            RowFillingsReach(board, row, modelCount) && !RowFillingsReach(board, row, modelCount + 1),
            "a row's fillings are said to reach a cap wrongly");
    }
}

// The search finds the model's solutions, in its order, records each and
// leaves the grid on the last.
void CheckSearch(SolutionSearch& search, Board& board, CountingView& view, SolutionRecord& record,
                 const std::vector<Grid>& expected) {
    const Board before = board;
    VEXA_FUZZ_CHECK(record.Empty(), "the scratch record cannot be emptied");
    view.ResetCounts();
    view.WatchSolutions(&board, &expected);
    const bool solved = search.SearchAllSolutions(view);
    view.WatchSolutions(nullptr);
    const auto solutions = search.lastOutcome().solutions;
    VEXA_FUZZ_CHECK(solved == (solutions > 0) && view.solutionsSeen == solutions, "solutions miscounted");
    VEXA_FUZZ_CHECK(solutions == static_cast<std::int64_t>(expected.size()),
                    "the search did not find what its model finds");
    VEXA_FUZZ_CHECK(search.lastOutcome().overflowRow < 0 && !search.lastOutcome().stopped,
                    "a search within the limit overflowed or stopped");
    VEXA_FUZZ_CHECK(view.lostSolutions == 0, "a search within the limit lost a solution");
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        const Cell& old = before.cells[k];
        VEXA_FUZZ_CHECK(OnlyValueChanged(cell, old), "the search wrote more than values");
        if (old.given) VEXA_FUZZ_CHECK(cell.value == old.value, "the search changed a given value");
        if (!solved) VEXA_FUZZ_CHECK(cell.value == old.value, "a search without solution changed the grid");
        if (solved) {
            VEXA_FUZZ_CHECK(cell.value == expected.back()[k], "the grid does not end on the last solution");
        }
    }
    std::ifstream in(record.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    VEXA_FUZZ_CHECK(text.size() == static_cast<std::size_t>(solutions) * (9 * 27 + 1),
                    "a solution was not recorded");
    if (solved) {
        VEXA_FUZZ_CHECK(text.substr(text.size() - 244) == RecordBlock(board),
                        "the record ends on another grid");
    }
}

// A row that overflows ends the search before any digit is tried.
void CheckOverflowingSearch(SolutionSearch& search, Board& board, CountingView& view, SolutionRecord& record,
                            int overflowRow) {
    const Board before = board;
    VEXA_FUZZ_CHECK(record.Empty(), "the scratch record cannot be emptied");
    view.ResetCounts();
    VEXA_FUZZ_CHECK(!search.SearchAllSolutions(view), "a search past an overflow found a solution");
    VEXA_FUZZ_CHECK(search.lastOutcome().overflowRow == overflowRow, "the overflow is blamed on another row");
    VEXA_FUZZ_CHECK(search.lastOutcome().solutions == 0 && view.lostSolutions == 0,
                    "a search past an overflow went on");
    VEXA_FUZZ_CHECK(board.cells == before.cells, "a search that gave up changed the board");
    VEXA_FUZZ_CHECK(std::filesystem::file_size(record.path()) == 0, "a search that gave up wrote the record");
}

struct Session {
    MirroredBoard board;
    CountingView view;
    std::string recordPath =
        (std::filesystem::temp_directory_path() / ("vexa-fuzz-kaito-" + std::to_string(::getpid()) + ".txt"))
            .string();
    SolutionRecord record{recordPath};
    SolutionSearch search{board, record};
    ~Session() { std::filesystem::remove(recordPath); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto session = std::make_unique<Session>();
    MirroredBoard& board = session->board;
    CountingView& view = session->view;
    SolutionSearch& search = session->search;

    Bytes bytes(data, size);
    const std::uint8_t options = bytes.Next();
    board = MirroredBoard{};
    for (Cell& cell : board.cells) FillCell(bytes, cell);
    board.RefreshBoxMirror();
    if (options & 1) {  // a mirror of its own; the coordinates stay the board's
        for (Cell& twin : board.boxCells) {
            const Cell coordinates = twin;
            FillCell(bytes, twin);
            twin.row = coordinates.row;
            twin.col = coordinates.col;
            twin.box = coordinates.box;
            twin.boxPos = coordinates.boxPos;
        }
    }

    CheckMarkCandidates(board);
    CheckApplySingles(board, view);
    CheckPairRule(board, PairsInColumns, false, "column pairs changed more than flags");
    CheckPairRule(board, PairsInRows, false, "row pairs changed more than flags");
    CheckApplySingles(board, view);
    CheckPairRule(board, PairsInBoxes, true, "box pairs changed more than flags");
    CheckApplySingles(board, view);

    // Each row's count against the model's, as far as the budget goes; then
    // the overflow, or the whole search when the model finishes it within
    // the budget too.
    const ModelSearch model = SearchByModel(board, true);
    std::int64_t rowSteps = 0;
    for (int r = 0; r < 9; ++r) {
        const RowFillings fillings =
            CountRowFillingsByWalk(CandidatesOf(board, r), kRowFillingLimit, kWorkBudget.rowSteps - rowSteps);
        rowSteps += fillings.steps;
        if (!fillings.complete || rowSteps > kWorkBudget.rowSteps) return 0;
        CheckRowFillings(board, r, fillings.count);
        if (fillings.count >= kRowFillingLimit) {
            VEXA_FUZZ_CHECK(model.complete && model.overflowRow == r, "the model missed an overflow");
            CheckOverflowingSearch(search, board, view, session->record, r);
            return 0;
        }
    }
    if (model.complete) CheckSearch(search, board, view, session->record, model.solutions);
    return 0;
}
