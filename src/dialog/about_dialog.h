#pragma once

#include <QDialog>

namespace vexa {

// The About box: the icon, the program's name and version. Modal over the
// main dialog; OK, Enter, Esc or the close box end it.
class AboutDialog final : public QDialog {
    Q_OBJECT
   public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace vexa
