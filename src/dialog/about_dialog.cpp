/*
 * Builds the whole box in the constructor: window settings first, then the icon, two text lines
 * and the OK button, each placed in dialog units converted to pixels. The parent given to each
 * child makes the dialog its owner.
 */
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
    setWindowTitle(tr(kAboutCaption.data()));
    // This replaces the whole set of flags, so the title and close box have to be named too.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(DialogFont());
    // The units are worked out from the font, so the dialog font must be set before this.
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(kAboutDialogSize.width, kAboutDialogSize.height));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutIcon"));
    picture->setGeometry(units.ToPixels(14, 14, 21, 20));
    picture->setPixmap(DrawVexaIcon(32));
    picture->setAlignment(Qt::AlignCenter);

    // The version is filled in after translation, so a translated text has to keep the %1.
    auto* name = new QLabel(tr("Vexa バージョン %1").arg(QStringLiteral(VEXA_VERSION)), this);
    name->setObjectName(QStringLiteral("aboutName"));
    name->setGeometry(units.ToPixels(42, 14, 114, 8));

    auto* line = new QLabel(tr("数独を一手ずつ解いて見せます"), this);
    line->setGeometry(units.ToPixels(42, 26, 114, 8));
    // Translations may run longer than the Japanese line: to the edge, if need be.
    for (QLabel* label : {name, line}) {
        label->setGeometry(WidenedToFit(label->geometry(),
                                        label->fontMetrics().horizontalAdvance(label->text()), false, 0,
                                        units.ToPixelsX(kAboutDialogSize.width - kLabelMargin) - 1));
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(units.ToPixels(113, 41, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace vexa
