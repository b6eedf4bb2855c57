#include "dialog/dialog_fonts.h"

#include <QStringList>

#include "dialog/dialog_template.h"

namespace vexa::ui {
namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

void RegisterFontSubstitutes() {
    // Proportional Gothic for the dialog's labels and buttons, fixed-pitch
    // Gothic for the cells; the Noto CJK faces where the IPA ones are absent.
    QFont::insertSubstitutions(
        FromUtf8(kDialogFontFace),
        {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(FromUtf8(kCellFontFace),
                               {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
}

QFont DialogFont() {
    QFont font(FromUtf8(kDialogFontFace), kDialogFontPoints, QFont::Normal);
    return font;
}

QFont CellFont() { return QFont(FromUtf8(kCellFontFace), kCellFontPoints); }

}  // namespace vexa::ui
