#pragma once

#include <QPalette>
#include <array>

#include "presentation/colour_rule.h"

namespace vexa::ui {

// The six palettes a cell box can need (two text colours by three
// backgrounds), built once so that painting never builds one.
class CellPalettes {
   public:
    // Derives every palette from the platform palette of an edit box.
    explicit CellPalettes(const QPalette& editPalette);

    // Index of the palette of a colour pair (0..5).
    static int IndexOf(const CellColours& colours);
    const QPalette& At(int index) const { return m_palettes[static_cast<std::size_t>(index)]; }

   private:
    std::array<QPalette, 6> m_palettes;
};

}  // namespace vexa::ui
