#pragma once

#include "services/file_opener.h"

// Opens with xdg-open, found on the PATH and started without a shell; its
// exit status tells whether an application took the file.
class XdgFileOpener : public FileOpener {
public:
    void open(const QString& path, std::function<void(OpenOutcome)> done) override;
};
