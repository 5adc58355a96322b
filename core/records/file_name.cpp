/*
 * Turns file name bytes into text and back by one mapping that both directions share: a byte
 * outside valid UTF-8 becomes a lone surrogate, and that surrogate becomes the byte again. The
 * strict character check keeps the two kinds apart, since bytes that spell a surrogate in UTF-8
 * are refused and kept one by one. The display form puts the same character for each kept byte, so
 * it cannot be turned back into the name.
 */
#include "records/file_name.h"

namespace {

// Byte 0xFF is kept as U+DCFF. Bytes below 0x80 are valid characters by themselves, so kept ones
// start at U+DC80.
constexpr char16_t kKeptByteBase = 0xDC00;

// A lone low surrogate in the kept range; the low half of a real pair is none.
bool isKeptByte(const QString& name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    return c >= 0xDC80 && c <= 0xDCFF && !(i > 0 && name[i - 1].isHighSurrogate());
}

// Length of the valid UTF-8 character at the start of `bytes`, 0 if none.
qsizetype validCharacterLength(const unsigned char* bytes, qsizetype available)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length is compared first, so that a character cut off at the end of the name is refused
    // before its missing bytes are read.
    if (length > available || bytes[1] < low || bytes[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

QString decodeFileName(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = validCharacterLength(data + i, bytes.size() - i);
        if (length == 0) {
            name += QChar(static_cast<char16_t>(kKeptByteBase + data[i]));
            ++i;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + i, length);
        i += length;
    }
    return name;
}

QByteArray encodeFileName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    // Goes one step past the last character, so that the ordinary text after the last kept byte is
    // written too.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isKeptByte(name, i))
            continue;
        bytes += QStringView(name).mid(runStart, i - runStart).toUtf8();
        if (i < name.size())
            bytes += static_cast<char>(name[i].unicode() - kKeptByteBase);
        runStart = i + 1;
    }
    return bytes;
}

QString displayFileName(const QString& name)
{
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (isKeptByte(name, i))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}
