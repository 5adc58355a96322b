#include "records/text_number.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Value of `c` as a digit of `base` (8 or 16), or -1.
int radixDigit(char c, int base)
{
    int value = -1;
    if (isDigit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The range holds only what from_chars understands: '-', digits, '.', 'e'.
double fromChars(const char* begin, const char* end)
{
    double value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    // Out of range (overflow or underflow) counts as no number.
    return error == std::errc() ? value : 0;
}

// Walks the text one significant character at a time, passing over blanks.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // The next character that is not a blank, or 0 at the end.
    char peek()
    {
        while (at_ < text_.size() && isBlank(text_[at_]))
            ++at_;
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void take() { ++at_; }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// &H / &O digits after the prefix.
double readRadix(Cursor& cursor, int base)
{
    std::uint64_t value = 0;
    bool tooLarge = false;
    for (int digit = radixDigit(cursor.peek(), base); digit >= 0;
         digit = radixDigit(cursor.peek(), base)) {
        cursor.take();
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Stop growing before the 64-bit value could wrap; the digits
        // still count as read.
        if (value > 0xFFFFFFFFu) {
            tooLarge = true;
            value = 0x100000000u;
        }
    }
    if (tooLarge)
        return 0;
    if (value <= 0xFFFFu)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The full rule: copy what belongs to the number, without blanks and in
// from_chars' spelling, then let from_chars round it.
double readGeneral(std::string_view text)
{
    Cursor cursor(text);
    char c = cursor.peek();
    if (c == '&') {
        cursor.take();
        c = cursor.peek();
        const int base = (c == 'H' || c == 'h') ? 16 : (c == 'O' || c == 'o') ? 8 : 0;
        if (base == 0)
            return 0;
        cursor.take();
        return readRadix(cursor, base);
    }

    std::string number;
    number.reserve(text.size() + 2);
    if (c == '+' || c == '-') {
        if (c == '-')
            number += '-';
        cursor.take();
        c = cursor.peek();
    }
    bool digit = false;
    bool point = false;
    for (;; c = cursor.peek()) {
        if (isDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += c;
        cursor.take();
    }
    if (!digit)
        return 0;

    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        cursor.take();
        const size_t mantissaEnd = number.size();
        number += 'e';
        c = cursor.peek();
        if (c == '+' || c == '-') {
            number += c;
            cursor.take();
        }
        bool exponentDigit = false;
        for (c = cursor.peek(); isDigit(c); c = cursor.peek()) {
            number += c;
            exponentDigit = true;
            cursor.take();
        }
        // "1e" and "1e+" read as the mantissa alone.
        if (!exponentDigit)
            number.resize(mantissaEnd);
    }
    return fromChars(number.data(), number.data() + number.size());
}

} // namespace

double readNumberGeneral(std::string_view bytes)
{
    return readGeneral(bytes);
}

double textToNumber(QStringView text)
{
    // Only ASCII characters can take part in a number and reading stops at
    // the first other one, so the ASCII prefix decides the value.
    QVarLengthArray<char, 64> bytes;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            break;
        bytes.append(static_cast<char>(c.unicode()));
    }
    return textToNumber(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QString numberToText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // printf's %.15g: 15 significant digits, trailing zeros dropped, an
    // exponent only for very large or small magnitudes.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    double readBack = 0;
    if (std::from_chars(text, result.ptr, readBack).ec == std::errc::result_out_of_range) {
        // Rounding the largest doubles to 15 digits goes beyond the range and
        // would read back as 0; cutting the 16th digit off instead stays in.
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 15);
        char* const exponent = std::find(text, result.ptr, 'e');
        char* const mantissaEnd = exponent - 1;
        std::move(exponent, result.ptr, mantissaEnd);
        result.ptr -= 1;
    }
    QString written = QString::fromLatin1(text, result.ptr - text);
    written.replace(QLatin1Char('e'), QLatin1Char('E'));
    return written;
}

QString numberToText(qint64 value)
{
    return QString::number(value);
}
