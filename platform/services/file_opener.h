#pragma once

#include "export/workbook_notice.h"

#include <QString>
#include <functional>

// Opens a file or a folder with the desktop's opener program without
// waiting for it: `done` is told how it went later, on the calling thread,
// once the opener has ended (at once when it cannot start).
class FileOpener {
public:
    virtual ~FileOpener() = default;
    virtual void open(const QString& path, std::function<void(OpenOutcome)> done) = 0;
};
