#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <QWidget>

namespace vexa::ui {

// An action of the whole window with its key: the key works from any box or
// button of the window, for keys no edit box takes for itself.
QAction* NewWindowAction(const QString& text, const QKeySequence& key, QWidget& window);

}  // namespace vexa::ui
