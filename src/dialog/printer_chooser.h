#pragma once

#include <memory>

class QPrinter;
class QWidget;

namespace vexa {

// Asks the user where to print. The dialog uses the toolkit's print
// dialog; tests put a chooser of their own in its place (a printer that
// writes a PDF file, with no dialog).
class PrinterChooser {
   public:
    virtual ~PrinterChooser() = default;
    // The printer to print on, set up as the user chose, or null when the
    // user cancelled. It stays the chooser's.
    virtual QPrinter* ChoosePrinter(QWidget* parent) = 0;
};

// The toolkit's print dialog, which offers the printers of the system and
// printing to a PDF file. The choices made stay for the next print, until
// the program ends.
class PrintDialogChooser final : public PrinterChooser {
   public:
    PrintDialogChooser();
    ~PrintDialogChooser() override;
    QPrinter* ChoosePrinter(QWidget* parent) override;

   private:
    // Made at the first print: looking for printers takes time that a
    // program that never prints need not spend.
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace vexa
