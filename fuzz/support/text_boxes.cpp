/*
 * Keeps the texts and the focus that a press sets, checking each cell number before it is used.
 */
#include "support/text_boxes.h"

#include "support/check.h"

namespace vexa::fuzz {

void TextBoxes::SetCellText(int cell, std::string_view text) {
    VEXA_FUZZ_CHECK(cell >= 0 && cell < kCellCount, "text set into a box that does not exist");
    m_cells[static_cast<std::size_t>(cell)].assign(text);
}

void TextBoxes::FocusCell(int cell) {
    VEXA_FUZZ_CHECK(cell >= 0 && cell < kCellCount, "focus on a box that does not exist");
    m_focusedCell = cell;
}

void TextBoxes::Clear() {
    // `listener` is left alone, so a cleared dialog still reports to its observer.
    for (std::string& text : m_cells) text.clear();
    m_levels = {"0", "0"};
    m_focusedCell = -1;
}

}  // namespace vexa::fuzz
