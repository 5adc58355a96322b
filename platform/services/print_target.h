#pragma once

#include "chart/print_page.h"

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// Where a chart prints: the system's default printer, or the one the user
// picks in the print dialog, in the program; a PDF file in tests.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The default printer; nullptr when there is none.
    virtual std::unique_ptr<QPrinter> openPrinter() = 0;
    // Shows the print dialog with a preview that `paint` draws, and prints
    // with `paint` on the printer the user picks there. `paint` is false
    // when the page could not be drawn.
    virtual PrintOutcome printWithDialog(QWidget* parent,
                                         const std::function<bool(QPrinter&)>& paint) = 0;
};
