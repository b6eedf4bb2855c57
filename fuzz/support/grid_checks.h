#pragma once

#include <string>

#include "board/board.h"

namespace vexa::fuzz {

inline bool SameCoordinates(const Cell& a, const Cell& b) {
    return a.row == b.row && a.col == b.col && a.box == b.box && a.boxPos == b.boxPos;
}

// Every cell holds a digit and no row, column or box repeats one.
inline bool IsSolvedGrid(const Board& board) {
    for (int unit = 0; unit < 9; ++unit) {
        unsigned rowSeen = 0, colSeen = 0, boxSeen = 0;
        for (int i = 0; i < 9; ++i) {
            const std::int32_t inRow = board.cells[9 * unit + i].value;
            const std::int32_t inCol = board.cells[9 * i + unit].value;
            const std::int32_t inBox = board.cells[CellInBox(unit, i)].value;
            if (!IsDigit(inRow) || !IsDigit(inCol) || !IsDigit(inBox)) return false;
            rowSeen |= 1u << inRow;
            colSeen |= 1u << inCol;
            boxSeen |= 1u << inBox;
        }
        if (rowSeen != 0x3FE || colSeen != 0x3FE || boxSeen != 0x3FE) return false;
    }
    return true;
}

// The solution record's block for a grid of digits: nine " d, d, ..." lines
// and an empty line.
inline std::string RecordBlock(const Board& board) {
    std::string block;
    for (int k = 0; k < kCellCount; ++k) {
        block += ' ';
        block += static_cast<char>('0' + board.cells[k].value);
        block += k % 9 < 8 ? ',' : '\n';
    }
    return block + '\n';
}

}  // namespace vexa::fuzz
