#pragma once

#include <QByteArray>
#include <QString>

// File names are bytes on this system, and a name written by another
// system need not be valid UTF-8. Such a name is held in a QString with
// each byte that is not part of a valid UTF-8 character kept as a lone
// surrogate U+DC80..U+DCFF, so that it turns back into the very same bytes
// and the right file is opened.

// The name as text, every byte kept.
QString decodeFileName(const QByteArray& bytes);
// The bytes of a name made by decodeFileName (or any text).
QByteArray encodeFileName(const QString& name);
// The name as a person reads it: each kept byte shown as U+FFFD.
QString displayFileName(const QString& name);
