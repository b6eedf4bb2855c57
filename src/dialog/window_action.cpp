/*
 * Makes an action owned by its window; adding it there lets the shortcut work without a menu.
 */
#include "dialog/window_action.h"

namespace vexa::ui {

QAction* NewWindowAction(const QString& text, const QKeySequence& key, QWidget& window) {
    auto* action = new QAction(text, &window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

}  // namespace vexa::ui
