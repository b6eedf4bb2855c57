/*
 * Builds one palette for each pair of text and background colour and maps a pair to its index; the
 * constructor and IndexOf share one layout, so the order of both colour arrays and the numbers in
 * IndexOf must change together.
 */
#include "dialog/cell_palettes.h"

#include <QColor>

namespace vexa::ui {
namespace {

constexpr std::array<Rgb, 2> kTexts{kPlainText, kFoundText};
constexpr std::array<Rgb, 3> kBackgrounds{kEmptyBackground, kFilledBackground, kGivenBackground};

QColor ToQColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace

CellPalettes::CellPalettes(const QPalette& editPalette) {
    for (std::size_t t = 0; t < kTexts.size(); ++t) {
        for (std::size_t b = 0; b < kBackgrounds.size(); ++b) {
            QPalette palette = editPalette;
            // All three groups are set, or a box would change colour when its window loses focus.
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                palette.setColor(group, QPalette::Text, ToQColor(kTexts[t]));
                palette.setColor(group, QPalette::Base, ToQColor(kBackgrounds[b]));
            }
            m_palettes[t * kBackgrounds.size() + b] = palette;
        }
    }
}

int CellPalettes::IndexOf(const CellColours& colours) {
    const int text = colours.text == kFoundText ? 1 : 0;
    int background = 0;
    if (colours.background == kFilledBackground) background = 1;
    if (colours.background == kGivenBackground) background = 2;
    // Found text on a given background is 1 * 3 + 2 = 5.
    return text * static_cast<int>(kBackgrounds.size()) + background;
}

}  // namespace vexa::ui
