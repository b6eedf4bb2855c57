#pragma once

#include <cstdint>

#include "board/cell.h"

namespace vexa {

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kFoundText{255, 0, 0};
inline constexpr Rgb kPlainText{0, 0, 0};
inline constexpr Rgb kGivenBackground{216, 249, 159};   // green-yellow
inline constexpr Rgb kEmptyBackground{255, 255, 255};   // white
inline constexpr Rgb kFilledBackground{191, 191, 249};  // blue-violet: a value the analysis has not read yet

struct CellColours {
    Rgb text;
    Rgb background;
};

// Colours of a cell box, decided from the board at paint time, never from
// the box's text. Text and background are chosen independently.
constexpr CellColours ColoursFor(const Cell& cell) {
    const Rgb text = cell.found ? kFoundText : kPlainText;
    if (cell.given) return {text, kGivenBackground};
    return {text, cell.value == 0 ? kEmptyBackground : kFilledBackground};
}

}  // namespace vexa
