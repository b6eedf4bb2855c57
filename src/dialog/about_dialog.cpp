#include "dialog/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "dialog/dialog_fonts.h"
#include "dialog/dialog_template.h"
#include "dialog/dialog_units.h"
#include "dialog/vexa_icon.h"

#ifndef VEXA_VERSION
#define VEXA_VERSION "unknown"
#endif

namespace vexa {
using namespace ui;

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(kAboutCaption.data(), qsizetype(kAboutCaption.size())));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(DialogFont());
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(kAboutDialogSize.width, kAboutDialogSize.height));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutIcon"));
    picture->setGeometry(units.ToPixels(14, 14, 21, 20));
    picture->setPixmap(DrawVexaIcon(32));
    picture->setAlignment(Qt::AlignCenter);

    auto* name = new QLabel(QStringLiteral("Vexa バージョン " VEXA_VERSION), this);
    name->setObjectName(QStringLiteral("aboutName"));
    name->setGeometry(units.ToPixels(42, 14, 114, 8));

    auto* line = new QLabel(QStringLiteral("数独を一手ずつ解いて見せます"), this);
    line->setGeometry(units.ToPixels(42, 26, 114, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(units.ToPixels(113, 41, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace vexa
