#pragma once

#include <memory>

class QPrinter;

// Where a chart prints: the system's default printer in the program, a PDF
// file in tests. No printer gives nullptr.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual std::unique_ptr<QPrinter> openPrinter() = 0;
};
