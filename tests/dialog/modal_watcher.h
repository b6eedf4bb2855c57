#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class QDialog;

namespace vexa::testing {

// What the user would have seen in one modal window.
struct SeenModal {
    QString title;
    QString text;  // message boxes only
    // How the text is drawn: only plain text shows a path exactly as it is.
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool isMessageBox = false;
    QRect frame;  // where it stood on the screen, frame included
};

// Plays the user who reads and dismisses modal windows: while it lives it
// polls for the active modal window, records it and closes it (message boxes
// through their OK button). A progress window, which is not modal, is
// recorded too and, unless told otherwise, asked to stop at once. A popup
// menu is recorded and, if an item's text is given, that item is chosen.
class ModalWatcher final : public QObject {
   public:
    ModalWatcher();

    void ChooseMenuItem(const QString& text) { m_menuChoice = text; }

    // What the user does when a progress window appears (once per window);
    // none: it is asked to stop, as Esc on it asks.
    std::function<void(QDialog& progress)> onProgressWindow;

    std::vector<SeenModal> seen;
    QStringList menuItems;  // items of the last popup menu
    // For each of them, the key the menu shows beside it (empty for none).
    QStringList menuKeys;

    // The texts of the message boxes seen, in order; forgets them.
    QStringList TakeMessages();

   private:
    void Poll();

    QTimer m_timer;
    QPointer<QWidget> m_handled;  // closed, but not yet gone
    QString m_menuChoice;
};

}  // namespace vexa::testing
