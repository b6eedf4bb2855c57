#include "ui/grid_transfer.h"

#include <array>
#include <bit>
#include <cstdint>

#include "ui/text_conversion.h"

namespace vexa {

void ShowGrid(const Board& board, DialogView& view) {
    static constexpr char kDigitChars[] = "0123456789";
    // The filled cells are gathered as bits first and then written in
    // row-major order: which cells are empty follows no pattern that a
    // branch predictor could learn.
    std::array<std::uint64_t, 2> filled{};
    for (int k = 0; k < kCellCount; ++k) {
        filled[k >> 6] |= std::uint64_t{board.m_cells[k].value != 0} << (k & 63);
    }
    for (int w = 0; w < 2; ++w) {
        for (std::uint64_t bits = filled[w]; bits != 0; bits &= bits - 1) {
            const int k = 64 * w + std::countr_zero(bits);
            const std::int32_t value = board.m_cells[k].value;
            if (IsDigit(value)) {
                view.SetCellText(
                    k, std::string_view(kDigitChars + value, 1));  // "%d" of a digit, without formatting
            } else {
                view.SetCellText(k, FormatInt(value).view());
            }
        }
    }
    view.SetLevelText(LevelBox::Solve, FormatInt(board.m_solveLevel).view());
    view.SetLevelText(LevelBox::Problem, FormatInt(board.m_problemLevel).view());
}

void ReadGridFromEdits(Board& board, DialogView& view) {
    for (int k = 0; k < kCellCount; ++k) board.m_cells[k].value = ReadCellNumber(view.GetCellText(k));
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
