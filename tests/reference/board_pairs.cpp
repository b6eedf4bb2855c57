#include "reference/board_pairs.h"

#include <array>

namespace vexa {
namespace {

using UnitKind = PairUnit;

// A candidate cell as the unit scan saw it.
struct Spot {
    int row, col, box, boxPos;
};

struct UnitScan {
    std::array<int, 10> count{};
    std::array<std::array<Spot, 9>, 10> spots{};  // spots[d][i]: i-th candidate cell of d, in unit order
    std::array<int, 9> pairDigits{};              // digits with exactly two candidate cells, ascending
    int pairCount = 0;
};

const Cell& CellOfUnit(const MirroredBoard& board, UnitKind kind, int unit, int pos) {
    switch (kind) {
        case UnitKind::Row:
            return board.cells[9 * unit + pos];
        case UnitKind::Column:
            return board.cells[9 * pos + unit];
        case UnitKind::Box:
            break;
    }
    return board.boxCells[9 * unit + pos];
}

// The coordinate that tells two cells of one unit apart.
int PositionInUnit(UnitKind kind, const Spot& spot) {
    switch (kind) {
        case UnitKind::Row:
            return spot.col;
        case UnitKind::Column:
            return spot.row;
        case UnitKind::Box:
            break;
    }
    return spot.boxPos;
}

UnitScan ScanUnit(const MirroredBoard& board, UnitKind kind, int unit) {
    UnitScan scan;
    for (int pos = 0; pos < 9; ++pos) {
        const Cell& cell = CellOfUnit(board, kind, unit, pos);
        if (cell.given) continue;
        for (int d = 1; d <= 9; ++d) {
            if (!IsCandidate(cell, d)) continue;
            scan.spots[d][scan.count[d]++] = Spot{cell.row, cell.col, cell.box, cell.boxPos};
        }
    }
    for (int d = 1; d <= 9; ++d) {
        if (scan.count[d] == 2) scan.pairDigits[scan.pairCount++] = d;
    }
    return scan;
}

// The pair being applied and where its eliminations are noted (none
// without a log).
struct PairNote {
    PairEliminationLog* log;
    PairElimination pair;  // cell and digit are filled in per flag
};

std::uint8_t IndexOf(const Spot& spot) { return static_cast<std::uint8_t>(9 * spot.row + spot.col); }

// Sets the flag of `digit` in a cell of cells and in its twin in the mirror.
void ExcludeInBoth(MirroredBoard& board, const Spot& spot, int digit, PairNote& note) {
    Cell& cell = board.cells[9 * spot.row + spot.col];
    if (note.log != nullptr && IsCandidate(cell, digit)) {
        note.pair.cell = IndexOf(spot);
        note.pair.digit = static_cast<std::uint8_t>(digit);
        note.log->Add(note.pair);
    }
    Exclude(cell, digit);
    Exclude(board.boxCells[9 * spot.box + spot.boxPos], digit);
}

void ExcludeAllBut(MirroredBoard& board, const Spot& spot, int p, int q, PairNote& note) {
    for (int d = 1; d <= 9; ++d) {
        if (d != p && d != q) ExcludeInBoth(board, spot, d, note);
    }
}

// Rules p and q out of the cells of cells at `indexAt(i)`, i = 0..8, that
// lie outside box k and are not given.
template <typename IndexAt>
void ExcludeAlongLine(MirroredBoard& board, int k, int p, int q, PairNote& note, IndexAt indexAt) {
    for (int i = 0; i < 9; ++i) {
        const Cell& cell = board.cells[indexAt(i)];
        if (cell.box == k || cell.given) continue;
        const Spot spot{cell.row, cell.col, cell.box, cell.boxPos};
        ExcludeInBoth(board, spot, p, note);
        ExcludeInBoth(board, spot, q, note);
    }
}

void PairsInUnits(MirroredBoard& board, UnitKind kind, PairEliminationLog* log) {
    for (int unit = 0; unit < 9; ++unit) {
        const UnitScan scan = ScanUnit(board, kind, unit);
        for (int a = 0; a + 1 < scan.pairCount; ++a) {
            for (int b = a + 1; b < scan.pairCount; ++b) {
                const int p = scan.pairDigits[a];
                const int q = scan.pairDigits[b];
                const auto& ps = scan.spots[p];
                const auto& qs = scan.spots[q];
                if (PositionInUnit(kind, ps[0]) != PositionInUnit(kind, qs[0]) ||
                    PositionInUnit(kind, ps[1]) != PositionInUnit(kind, qs[1])) {
                    continue;
                }
                const Spot& x = ps[0];
                const Spot& y = ps[1];
                PairNote note{log,
                              {0,
                               0,
                               {IndexOf(x), IndexOf(y)},
                               {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q)},
                               kind,
                               static_cast<std::uint8_t>(unit)}};
                ExcludeAllBut(board, x, p, q, note);
                ExcludeAllBut(board, y, p, q, note);
                if (kind != UnitKind::Box) continue;
                if (x.row == y.row)
                    ExcludeAlongLine(board, unit, p, q, note, [&](int c) { return 9 * x.row + c; });
                if (x.col == y.col)
                    ExcludeAlongLine(board, unit, p, q, note, [&](int r) { return 9 * r + x.col; });
            }
        }
    }
}

}  // namespace

void PairsInColumns(MirroredBoard& board, PairEliminationLog* log) {
    PairsInUnits(board, UnitKind::Column, log);
}
void PairsInRows(MirroredBoard& board, PairEliminationLog* log) { PairsInUnits(board, UnitKind::Row, log); }
void PairsInBoxes(MirroredBoard& board, PairEliminationLog* log) { PairsInUnits(board, UnitKind::Box, log); }

}  // namespace vexa
