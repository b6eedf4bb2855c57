#include "reference/board_singles.h"

#include <array>
#include <bit>

#include "board/candidate_mask.h"
#include "board/cell_set.h"
#include "presentation/grid_transfer.h"

namespace vexa {
namespace {

// Writes a digit and notes who wrote it.
class Writer {
   public:
    explicit Writer(PlacementLog* log) : m_log(log) {}
    void Place(Cell& cell, int digit, SingleRule rule, int unit) {
        cell.value = digit;
        cell.found = 1;
        if (m_log != nullptr) {
            m_log->Add({static_cast<std::uint8_t>(MirroredBoard::CellIndex(cell)),
                        static_cast<std::uint8_t>(digit), rule, static_cast<std::uint8_t>(unit)});
        }
    }

   private:
    PlacementLog* m_log;
};

// Candidates of every cell, 0 for a given cell, in row-major order and in
// mirror order. Read once at the start: the sweeps write only `value` and
// `found`, never a flag, so the candidates stay valid for the whole call.
void OpenCandidates(const MirroredBoard& board, std::array<DigitMask, kCellCount>& inCells,
                    std::array<DigitMask, kCellCount>& inMirror) {
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        // Masked rather than branched on: which cells are given follows no pattern.
        inCells[k] =
            CandidateMask(cell) & static_cast<DigitMask>(0u - static_cast<unsigned>(cell.given == 0));
        inMirror[MirroredBoard::TwinIndex(cell)] = inCells[k];
    }
}

// Hidden singles in one unit: the digits that are a candidate of exactly
// one open cell of the unit, written in ascending order. `candidatesAt(pos)`
// gives the candidates of position 0..8, `target(pos)` the cells record to
// write. Every digit is counted before the first one is written.
template <typename CandidatesAt, typename Target>
bool HiddenSinglesInUnit(CandidatesAt candidatesAt, Target target, Writer& writer, SingleRule rule,
                         int unit) {
    DigitMask once = 0;
    DigitMask twice = 0;
    for (int pos = 0; pos < 9; ++pos) {
        const DigitMask candidates = candidatesAt(pos);
        twice |= once & candidates;
        once |= candidates;
    }
    DigitMask single = once & static_cast<DigitMask>(~twice);
    if (single == 0) return false;
    for (; single != 0; single &= static_cast<DigitMask>(single - 1)) {
        const int d = std::countr_zero(single);
        int pos = 0;
        while ((candidatesAt(pos) & DigitBit(d)) == 0) ++pos;
        writer.Place(target(pos), d, rule, unit);
    }
    return true;
}

}  // namespace

bool ApplySingles(MirroredBoard& board, DialogView& view, PlacementLog* log) {
    board.RefreshBoxMirror();
    auto& cells = board.cells;
    auto& mirror = board.boxCells;
    std::array<DigitMask, kCellCount> cellCandidates;
    std::array<DigitMask, kCellCount> mirrorCandidates;
    OpenCandidates(board, cellCandidates, mirrorCandidates);

    Writer writer(log);
    bool placed = false;
    // Exactly one candidate; `&` rather than `&&`, so that no branch is taken.
    const CellSet naked = CellsWhere([&](int k) {
        const DigitMask candidates = cellCandidates[k];
        return (candidates != 0) & ((candidates & (candidates - 1)) == 0);
    });
    ForEachCell(naked, [&](int k) {
        writer.Place(cells[k], std::countr_zero(cellCandidates[k]), SingleRule::Naked, 0);
        placed = true;
    });
    for (int r = 0; r < 9; ++r) {
        auto rowCandidates = [&](int c) { return cellCandidates[9 * r + c]; };
        auto rowCell = [&](int c) -> Cell& { return cells[9 * r + c]; };
        placed |= HiddenSinglesInUnit(rowCandidates, rowCell, writer, SingleRule::Row, r);
    }
    for (int c = 0; c < 9; ++c) {
        auto columnCandidates = [&](int i) { return cellCandidates[9 * i + c]; };
        auto columnCell = [&](int i) -> Cell& { return cells[9 * i + c]; };
        placed |= HiddenSinglesInUnit(columnCandidates, columnCell, writer, SingleRule::Column, c);
    }
    for (int b = 0; b < 9; ++b) {
        auto boxCandidates = [&](int p) { return mirrorCandidates[9 * b + p]; };
        auto twin = [&](int p) -> Cell& { return cells[MirroredBoard::CellIndex(mirror[9 * b + p])]; };
        placed |= HiddenSinglesInUnit(boxCandidates, twin, writer, SingleRule::Box, b);
    }

    if (placed) ShowGrid(board, view);
    view.RequestRepaint();
    return placed;
}

}  // namespace vexa
