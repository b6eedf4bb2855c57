#include "engine/grid_transfer.h"

#include "engine/cell_set.h"
#include "engine/text_conversion.h"

namespace vexa {

void ShowGrid(const Board& board, DialogView& view) {
    static constexpr char kDigitChars[] = "0123456789";
    // Only filled boxes are written, in row-major order.
    const CellSet filled = CellsWhere([&](int k) { return board.cells[k].value != 0; });
    ForEachCell(filled, [&](int k) {
        const std::int32_t value = board.cells[k].value;
        if (IsDigit(value)) {
            view.SetCellText(
                k, std::string_view(kDigitChars + value, 1));  // "%d" of a digit, without formatting
        } else {
            view.SetCellText(k, FormatInt(value).view());
        }
    });
    view.SetLevelText(LevelBox::Solve, FormatInt(board.solveLevel).view());
    view.SetLevelText(LevelBox::Problem, FormatInt(board.problemLevel).view());
}

void ReadGridFromEdits(Board& board, DialogView& view) {
    for (int k = 0; k < kCellCount; ++k) board.cells[k].value = ReadCellNumber(view.GetCellText(k));
}

GridLine ReadGridLine(DialogView& view) {
    GridLine line;
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t number = ReadCellNumber(view.GetCellText(k));
        if (number < 0 || number > 9) {
            line.refusedCell = k;
            return line;
        }
        line.chars[static_cast<std::size_t>(k)] = number == 0 ? '.' : static_cast<char>('0' + number);
    }
    return line;
}

}  // namespace vexa
