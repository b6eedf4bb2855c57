#pragma once

#include <QString>
#include <QUndoCommand>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "board/board.h"
#include "engine/press_state.h"
#include "presentation/solution_browser.h"

namespace vexa::ui {

// The number of boxes a grid moment holds: the 81 cell boxes, then the
// solve level box and the problem level box.
inline constexpr int kGridBoxCount = kCellCount + 2;

// Everything the dialog shows of the grid at one moment: the box texts, the
// engine's whole press state (values, flags, reasons, levels, candidates)
// and the 「解の数」 box's browser. Restored whole, the screen shows what it
// showed then, and the next press writes what it wrote then.
struct GridMoment {
    std::array<QString, kGridBoxCount> texts;
    PressState state;
    SolutionBrowser solutions;
};

// Whether two moments look and analyse the same.
bool SameMoment(const GridMoment& a, const GridMoment& b);

// One step of the grid's history: the moment before a change and the one
// after it. Undo shows the first again, redo the second. Typing in one box
// is one step while the focus stays there: the steps of its keys merge.
class GridStep final : public QUndoCommand {
   public:
    using Apply = std::function<void(const GridMoment&)>;
    // `typedBox` is the box typed into for a typing step, else -1. Typing
    // steps of the same `typingRun` (one stay of the focus in the box) merge.
    GridStep(const QString& name, std::shared_ptr<const GridMoment> before,
             std::shared_ptr<const GridMoment> after, Apply apply, int typedBox = -1,
             std::uint64_t typingRun = 0);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    const std::shared_ptr<const GridMoment>& after() const { return m_after; }

   private:
    std::shared_ptr<const GridMoment> m_before;
    std::shared_ptr<const GridMoment> m_after;
    Apply m_apply;
    int m_typedBox;
    std::uint64_t m_typingRun;
    bool m_done = false;  // the change was made before the step was recorded
};

}  // namespace vexa::ui
