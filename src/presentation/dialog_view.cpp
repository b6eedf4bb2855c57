/*
 * Carries the 81 numbers between a value array and the cell boxes, one virtual call per box.
 */
#include "presentation/dialog_view.h"

#include "board/cell_set.h"
#include "presentation/box_text.h"

namespace vexa {

void DialogView::ShowCellValues(const CellValues& values) {
    const CellSet filled = CellsWhere([&](int k) { return values[k] != 0; });
    // The formatted text is a temporary that lives only until this call returns.
    ForEachCell(filled, [&](int k) { SetCellText(k, FormatInt(values[k]).view()); });
}

void DialogView::ReadCellNumbers(CellValues& numbers) {
    for (int k = 0; k < kCellCount; ++k) numbers[k] = ReadCellNumber(GetCellText(k));
}

}  // namespace vexa
