#pragma once

#include "services/document_opener.h"

// Opens a document with the desktop's application for its kind.
class DesktopDocumentOpener : public DocumentOpener {
public:
    bool open(const QString& path) override;
};
