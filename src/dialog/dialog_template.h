#pragma once

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <string_view>

namespace vexa::ui {

// The main dialog's layout as data: every control in creation order, which
// is also the tab order. Positions and sizes are in dialog units (see
// dialog_units.h), so the layout follows the dialog font.
enum class ControlKind : std::uint8_t { PushButton, StaticText, Edit, GroupBox };

// The one style the dialog reads from the table; the rest of a control's
// looks follow from its kind.
enum ControlStyle : std::uint8_t {
    kNoStyle = 0,
    kCentred = 1 << 0,  // text centred in the control
};

inline constexpr int kNoId = -1;

struct ControlEntry {
    int id;  // kNoId for labels and frames
    ControlKind kind;
    std::string_view text;  // UTF-8, marked for translation in vexa::MainDialog
    int x, y, width, height;
    std::uint8_t styles;
};

// Control ids: data of the table only, telling the dialog which of its
// buttons and boxes each entry is.
inline constexpr int kIdCancel = 2;
inline constexpr int kIdFirstCell = 1000;  // cell box k is 1000 + k
inline constexpr int kIdAnalyse = 1081;
inline constexpr int kIdSolveLevel = 1082;
inline constexpr int kIdProblemLevel = 1083;
inline constexpr int kIdLoad = 1084;
inline constexpr int kIdSave = 1085;
inline constexpr int kIdClear = 1086;
inline constexpr int kIdSolutionCount = 1087;

struct DialogSize {
    int width, height;
};

inline constexpr DialogSize kMainDialogSize{329, 306};
inline constexpr int kMainControlCount = 98;
extern const std::array<ControlEntry, kMainControlCount> kMainDialogControls;

// The least distance, in dialog units, from a widened label to the
// dialog's edge.
inline constexpr int kLabelMargin = 4;

// The five frames, in creation order, and the box of the grid each one
// surrounds: the framed boxes form a checkerboard.
inline constexpr std::array<int, 5> kFramedBoxes{0, 4, 2, 6, 8};

// The About box. Texts are in Japanese, as the program is written; the
// dialogs show them translated.
inline constexpr DialogSize kAboutDialogSize{170, 62};
inline constexpr std::string_view kAboutCaption =
    QT_TRANSLATE_NOOP("vexa::AboutDialog", "バージョン情報 Vexa");
// The About item of the window's menus.
inline constexpr std::string_view kAboutItemText =
    QT_TRANSLATE_NOOP("vexa::MainDialog", "バージョン情報 Vexa(&A)...");

// Dialog fonts. Faces that a system lacks are replaced (see dialog_fonts.h).
inline constexpr std::string_view kDialogFontFace = "MS UI Gothic";
inline constexpr int kDialogFontPoints = 9;
inline constexpr std::string_view kCellFontFace = "MS ｺﾞｼｯｸ";
inline constexpr int kCellFontPoints = 17;

}  // namespace vexa::ui
