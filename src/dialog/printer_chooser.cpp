/*
 * Keeps one high-resolution printer across calls and lets the print dialog edit it in place, so
 * the pointer handed back already carries the user's choices.
 */
#include "dialog/printer_chooser.h"

#include <QPrintDialog>
#include <QPrinter>

namespace vexa {

// Both are defined here, where QPrinter is a complete type, because unique_ptr needs that to
// delete it.
PrintDialogChooser::PrintDialogChooser() = default;
PrintDialogChooser::~PrintDialogChooser() = default;

QPrinter* PrintDialogChooser::ChoosePrinter(QWidget* parent) {
    if (m_printer == nullptr) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(QStringLiteral("Vexa"));
        m_printer->setCreator(QStringLiteral("Vexa"));
    }
    QPrintDialog dialog(m_printer.get(), parent);
    // One page: no range, no selection, no current page to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return m_printer.get();
}

}  // namespace vexa
