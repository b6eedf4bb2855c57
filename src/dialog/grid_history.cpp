#include "dialog/grid_history.h"

#include <utility>

namespace vexa::ui {
namespace {

// Typing steps are told apart by their box; other steps never merge.
constexpr int kTypingIdBase = 1000;

}  // namespace

bool SameMoment(const GridMoment& a, const GridMoment& b) {
    return a.texts == b.texts && a.state == b.state && a.solutions.count() == b.solutions.count() &&
           a.solutions.browsable() == b.solutions.browsable();
}

GridStep::GridStep(const QString& name, std::shared_ptr<const GridMoment> before,
                   std::shared_ptr<const GridMoment> after, Apply apply, int typedBox,
                   std::uint64_t typingRun)
    : m_before(std::move(before)),
      m_after(std::move(after)),
      m_apply(std::move(apply)),
      m_typedBox(typedBox),
      m_typingRun(typingRun) {
    setText(name);
}

void GridStep::undo() { m_apply(*m_before); }

void GridStep::redo() {
    // The stack redoes a step as it is pushed; the change is already on screen.
    if (!m_done) {
        m_done = true;
        return;
    }
    m_apply(*m_after);
}

int GridStep::id() const { return m_typedBox < 0 ? -1 : kTypingIdBase + m_typedBox; }

bool GridStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const GridStep*>(other);  // same id: a typing step
    if (next->m_typingRun != m_typingRun) return false;
    m_after = next->m_after;
    // Typed and typed away again: nothing is left to undo.
    setObsolete(SameMoment(*m_before, *m_after));
    return true;
}

}  // namespace vexa::ui
