#include "cli/headless_dialog.h"

#include <algorithm>

#include "engine/text_conversion.h"

namespace vexa::cli {

void HeadlessDialog::BoxText::assign(std::string_view text) {
    if (text.size() == 1) {  // a digit: the common case, without a copy loop
        chars[0] = text[0];
        length = 1;
        return;
    }
    length = static_cast<std::uint8_t>(std::min(text.size(), chars.size()));
    std::copy_n(text.data(), length, chars.data());
}

void HeadlessDialog::TypeValues(const Puzzle& puzzle) {
    for (int k = 0; k < kCellCount; ++k) {
        if (puzzle[k] == 0) {
            m_boxTexts[k].assign({});
        } else {
            m_boxTexts[k].assign(FormatInt(puzzle[k]).view());
        }
        m_shown[k] = puzzle[k];
    }
    for (BoxText& level : m_levels) level.assign("0");  // as a freshly opened dialog shows them
    m_focusedCell = -1;
}

void HeadlessDialog::SetCellText(int cell, std::string_view text) {
    m_boxTexts[cell].assign(text);
    m_shown[cell] = 0;
}

void HeadlessDialog::ShowCellValues(const CellValues& values) {
    // A box already showing its value would get the same text again. One
    // test (`&`, not `&&`) that is nearly always false: whether a cell holds
    // 0 follows no pattern a branch could learn.
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t value = values[k];
        if (!((value != 0) & (value != m_shown[k]))) continue;
        if (IsDigit(value)) {
            m_boxTexts[k].chars[0] = static_cast<char>('0' + value);
            m_boxTexts[k].length = 1;
        } else {
            m_boxTexts[k].assign(FormatAnyInt(value).view());
        }
        m_shown[k] = value;
    }
}

void HeadlessDialog::ReadCellNumbers(CellValues& numbers) {
    for (int k = 0; k < kCellCount; ++k) numbers[k] = ReadCellNumber(m_boxTexts[k].view());
}

void HeadlessDialog::SetLevelText(LevelBox box, std::string_view text) {
    m_levels[box == LevelBox::Solve ? 0 : 1].assign(text);
}

void HeadlessDialog::ShowMessage(std::string_view text) {
    if (m_listener != nullptr) m_listener->OnMessage(text);
}

}  // namespace vexa::cli
