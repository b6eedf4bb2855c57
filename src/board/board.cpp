/*
 * Writes each cell's coordinates at construction; clearing empties the cells but keeps those
 * coordinates.
 */
#include "board/board.h"

namespace vexa {

Board::Board() {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            Cell& cell = cells[9 * r + c];
            cell.row = r;
            cell.col = c;
            // For example, row 4, column 7 gives box 5, place 4.
            cell.box = BoxOf(r, c);
            cell.boxPos = PosInBox(r, c);
        }
    }
}

void Board::ClearAllCells() {
    for (Cell& cell : cells) {
        // Reset field by field, as assigning Cell{} would zero the coordinates too.
        cell.value = 0;
        cell.given = 0;
        cell.found = 0;
        cell.excluded.fill(0);
    }
}

}  // namespace vexa
