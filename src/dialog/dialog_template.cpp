#include "dialog/dialog_template.h"

#include <QtGlobal>

namespace vexa::ui {
namespace {

// Left edges of the grid's columns and top edges of its rows: the gaps after
// the third and the sixth are wider, which marks the boxes.
constexpr std::array<int, 9> kColumnX{34, 58, 82, 109, 134, 159, 185, 209, 234};
constexpr std::array<int, 9> kRowY{37, 60, 83, 110, 135, 160, 187, 212, 237};
constexpr int kCellSize = 21;
constexpr std::uint8_t kEditStyles = kCentred;

constexpr std::array<ControlEntry, kMainControlCount> BuildMainDialog() {
    std::array<ControlEntry, kMainControlCount> controls{};
    std::size_t n = 0;
    // clang-format off
    //                id               kind                     text (translated by the dialog)                       x    y    w    h   styles
    controls[n++] = {kIdCancel,       ControlKind::PushButton, QT_TRANSLATE_NOOP("vexa::MainDialog", "キャンセル"),          272, 285,  50,  14, kNoStyle};
    controls[n++] = {kNoId,           ControlKind::StaticText, QT_TRANSLATE_NOOP("vexa::MainDialog", "数独問題を解きます"),   96,  16,  89,   8, kCentred};
    for (int k = 0; k < 81; ++k) {
        controls[n++] = {kIdFirstCell + k, ControlKind::Edit, "", kColumnX[k % 9], kRowY[k / 9],
                         kCellSize, kCellSize, kEditStyles};
    }
    controls[n++] = {kIdAnalyse,      ControlKind::PushButton, QT_TRANSLATE_NOOP("vexa::MainDialog", "解 析 開 始"),          98, 274, 102,  25, kNoStyle};
    controls[n++] = {kNoId,           ControlKind::GroupBox,   "",                     31,  30,  76,  77, kNoStyle};  // box 0
    controls[n++] = {kNoId,           ControlKind::GroupBox,   "",                    106, 103,  76,  81, kNoStyle};  // box 4
    controls[n++] = {kNoId,           ControlKind::GroupBox,   "",                    182,  30,  76,  78, kNoStyle};  // box 2
    controls[n++] = {kNoId,           ControlKind::GroupBox,   "",                     32, 180,  74,  82, kNoStyle};  // box 6
    controls[n++] = {kNoId,           ControlKind::GroupBox,   "",                    182, 180,  76,  82, kNoStyle};  // box 8
    // The level boxes, centred under their labels, are wide enough for a
    // level of three digits.
    controls[n++] = {kIdSolveLevel,   ControlKind::Edit,       "",                    283,  50,  24,  12, kEditStyles};
    controls[n++] = {kIdProblemLevel, ControlKind::Edit,       "",                    284,  82,  24,  14, kEditStyles};
    controls[n++] = {kNoId,           ControlKind::StaticText, QT_TRANSLATE_NOOP("vexa::MainDialog", "解法レベル"),          279,  39,  31,   8, kNoStyle};
    controls[n++] = {kNoId,           ControlKind::StaticText, QT_TRANSLATE_NOOP("vexa::MainDialog", "問題レベル"),          280,  73,  31,   8, kNoStyle};
    controls[n++] = {kIdLoad,         ControlKind::PushButton, QT_TRANSLATE_NOOP("vexa::MainDialog", "読込み"),              279, 112,  43,  22, kNoStyle};
    controls[n++] = {kIdSave,         ControlKind::PushButton, QT_TRANSLATE_NOOP("vexa::MainDialog", "保存"),                279, 146,  43,  22, kNoStyle};
    // The count of the latest search's solutions, read-only, wide enough
    // for "2500 / 2500" and more.
    controls[n++] = {kNoId,           ControlKind::StaticText, QT_TRANSLATE_NOOP("vexa::MainDialog", "解の数"),              276, 188,  46,   8, kCentred};
    controls[n++] = {kIdSolutionCount, ControlKind::Edit,      "",                    276, 198,  46,  14, kEditStyles};
    controls[n++] = {kIdClear,        ControlKind::PushButton, QT_TRANSLATE_NOOP("vexa::MainDialog", "初期化"),              271, 254,  50,  21, kNoStyle};
    // clang-format on
    return controls;
}

}  // namespace

constinit const std::array<ControlEntry, kMainControlCount> kMainDialogControls = BuildMainDialog();

}  // namespace vexa::ui
