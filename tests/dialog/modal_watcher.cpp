/*
 * Stands in for the user during dialog tests. A repeating timer runs the poll, which looks first
 * for an open popup menu, then for the active modal window, then for a visible progress window.
 * What it finds is recorded at once, while the reply, a click, key press or close, is queued for
 * the event loop. The last window handled is remembered, so the polls that run before it
 * disappears neither record nor answer it twice.
 */
#include "modal_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>

#include "dialog/progress_window.h"

namespace vexa::testing {

ModalWatcher::ModalWatcher() {
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::Poll);
    m_timer.start();
}

QStringList ModalWatcher::TakeMessages() {
    QStringList texts;
    for (const SeenModal& modal : seen) {
        if (modal.isMessageBox) texts << modal.text;
    }
    // Drops the records of other windows too: after a progress window and one message box, one
    // text is returned and both records go.
    seen.clear();
    return texts;
}

void ModalWatcher::Poll() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (menu == m_handled) return;
        m_handled = menu;
        menuItems.clear();
        menuKeys.clear();
        QAction* choice = nullptr;
        for (QAction* action : menu->actions()) {
            menuItems << action->text();
            // Adds an entry for every action, separators included, so an index means the same item
            // in both lists.
            menuKeys << (action->isShortcutVisibleInContextMenu() ? action->shortcut().toString()
                                                                  : QString());
            // Separators have no text: only a named item is ever chosen. An
            // item's shortcut, shown after a tab, is no part of its name.
            if (!m_menuChoice.isEmpty() && action->text().section(u'\t', 0, 0) == m_menuChoice)
                choice = action;
        }
        // Acted on from the event loop, not from inside this poll: what the
        // choice opens may be modal, and a timer does not fire again while
        // its own handler is still running.
        QTimer::singleShot(0, menu, [menu, choice] {
            // With no choice set, or no item of that name, the menu is just closed, so that it
            // doesn't stay open and hold up the test.
            if (choice == nullptr) {
                menu->close();
                return;
            }
            menu->setActiveAction(choice);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &press);
        });
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        // Reached only when nothing is modal, since a progress window is never reported as the
        // active modal one.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<ui::ProgressWindow*>(window) != nullptr && window->isVisible()) modal = window;
        }
    }
    if (modal == nullptr || modal == m_handled || !modal->isVisible()) return;
    m_handled = modal;
    SeenModal record;
    record.title = modal->windowTitle();
    record.frame = modal->frameGeometry();
    if (auto* progress = qobject_cast<ui::ProgressWindow*>(modal)) {
        seen.push_back(record);
        // The window is also the timer's context object, so the call is dropped if the window is
        // destroyed first.
        QTimer::singleShot(0, progress, [this, progress] {
            if (onProgressWindow) {
                onProgressWindow(*progress);
            } else {
                progress->reject();
            }
        });
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        record.isMessageBox = true;
        record.text = box->text();
        record.textFormat = box->textFormat();
        record.icon = box->icon();
        record.buttons = box->standardButtons();
        seen.push_back(record);
        QTimer::singleShot(0, box, [box] {
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
            } else {
                box->close();
            }
        });
        return;
    }
    seen.push_back(record);
    QTimer::singleShot(0, modal, [modal] {
        // Rejecting gives a dialog's caller the cancelled result; other widgets can only be
        // closed.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    });
}

}  // namespace vexa::testing
