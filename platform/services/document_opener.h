#pragma once

#include <QString>

// Opens a document with the desktop's application for its kind.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // False when no application could be started for it.
    virtual bool open(const QString& path) = 0;
};
