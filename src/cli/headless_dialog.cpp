#include "cli/headless_dialog.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/cell_set.h"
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

void HeadlessDialog::WriteBox(int cell, std::string_view text) {
    m_boxTexts[cell].assign(text);
    m_numbers[cell] = ReadCellNumber(m_boxTexts[cell].view());
}

void HeadlessDialog::WriteValue(int cell, std::int32_t value) {
    if (IsDigit(value)) {  // by far the most common case, without formatting or scanning
        m_boxTexts[cell].chars[0] = static_cast<char>('0' + value);
        m_boxTexts[cell].length = 1;
        m_numbers[cell] = value;
    } else {
        WriteBox(cell, FormatAnyInt(value).view());
    }
}

void HeadlessDialog::TypeValues(const Puzzle& puzzle) {
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t value = puzzle[k];
        if (value == 0) {
            m_boxTexts[k].length = 0;  // an empty box reads 0
            m_numbers[k] = 0;
        } else {
            WriteValue(k, value);
        }
        m_shown[k] = value;
    }
    for (BoxText& level : m_levels) level.assign("0");  // as a freshly opened dialog shows them
    m_focusedCell = -1;
}

void HeadlessDialog::SetCellText(int cell, std::string_view text) {
    WriteBox(cell, text);
    m_shown[cell] = 0;
}

namespace {

// The cells whose value is not 0 and differs from the one shown.
CellSet CellsToShow(const CellValues& values, const CellValues& shown) {
#if defined(__SSE2__)
    // Four cells a compare, sixteen a movemask.
    const __m128i zero = _mm_setzero_si128();
    const auto toShow = [&](int first) {
        const auto* value = reinterpret_cast<const __m128i*>(&values[first]);
        const auto* old = reinterpret_cast<const __m128i*>(&shown[first]);
        auto same = [&](int i) {
            const __m128i v = _mm_loadu_si128(value + i);
            return _mm_or_si128(_mm_cmpeq_epi32(v, zero), _mm_cmpeq_epi32(v, _mm_loadu_si128(old + i)));
        };
        return ~static_cast<unsigned>(_mm_movemask_epi8(
            _mm_packs_epi16(_mm_packs_epi32(same(0), same(1)), _mm_packs_epi32(same(2), same(3)))));
    };
    const std::int32_t last = values[kCellCount - 1];
    return CellsBySixteen(toShow, (last != 0) & (last != shown[kCellCount - 1]));
#else
    return CellsWhere([&](int k) { return (values[k] != 0) & (values[k] != shown[k]); });
#endif
}

}  // namespace

void HeadlessDialog::ShowCellValues(const CellValues& values) {
    // A box already showing its value would get the same text again; the
    // analysis shows the grid twice a press with few values new, so the
    // boxes to write are gathered first and only they are visited.
    ForEachCell(CellsToShow(values, m_shown), [&](int k) {
        WriteValue(k, values[k]);
        m_shown[k] = values[k];
    });
}

void HeadlessDialog::ReadCellNumbers(CellValues& numbers) {
#if defined(__SSE2__)
    // Sixteen bytes a step: a plain copy of the array becomes a string move
    // instruction here, whose start-up costs more than the copy.
    for (int k = 0; k + 4 <= kCellCount; k += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&numbers[k]),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m_numbers[k])));
    }
    numbers[kCellCount - 1] = m_numbers[kCellCount - 1];
#else
    numbers = m_numbers;
#endif
}

void HeadlessDialog::SetLevelText(LevelBox box, std::string_view text) {
    m_levels[box == LevelBox::Solve ? 0 : 1].assign(text);
}

void HeadlessDialog::ShowMessage(std::string_view text) {
    if (m_listener != nullptr) m_listener->OnMessage(text);
}

}  // namespace vexa::cli
