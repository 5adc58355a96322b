/*
 * Checks textToNumber and numberToText against tables of texts and numbers, including texts that
 * are only partly a number or hold none. Reading is tried on characters and on bytes with the same
 * expected value, and a further test compares two ways through the reader bit by bit. Writing is
 * checked separately for doubles and for whole numbers. The last two tests join both directions:
 * an exact return for values of up to 15 digits, and a bounded error at the ends of the double
 * range.
 */
#include "records/text_number.h"

#include <QTest>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Seventeen significant digits tell any two different finite doubles apart, so a result one step
// off shows in the failure message: 0.1 prints as 0.10000000000000001.
QByteArray describe(double value)
{
    return QByteArray::number(value, 'g', 17);
}

} // namespace

// Qt Test does not run a slot ending in _data as a test: it fills the table for the slot of the
// same name, which then runs once per row. The two names must stay in step.
class TestTextNumber : public QObject {
    Q_OBJECT

private slots:
    void readsNumbers_data();
    void readsNumbers();
    void plainFormReadsAsTheFullRule();
    void writesNumbers_data();
    void writesNumbers();
    void writesWholeNumbers_data();
    void writesWholeNumbers();
    void writtenNumbersReadBack();
    void extremeNumbersReadBackWithinLastDigit_data();
    void extremeNumbersReadBackWithinLastDigit();
};

// Text without a number and values out of range both expect 0, so a result of 0 alone does not say
// that the text held a zero.
void TestTextNumber::readsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // Plain decimals.
    QTest::newRow("integer") << "25" << 25.0;
    QTest::newRow("decimal") << "25.5" << 25.5;
    QTest::newRow("negative") << "-20" << -20.0;
    QTest::newRow("plus sign") << "+7.25" << 7.25;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("negative leading point") << "-.5" << -0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("leading zeros") << "007.50" << 7.5;

    // Blanks, TABs and line feeds are passed over anywhere.
    QTest::newRow("leading blank") << " 25.5" << 25.5;
    QTest::newRow("blank between digits") << "2 5.5" << 25.5;
    QTest::newRow("trailing blank") << "25.5 " << 25.5;
    QTest::newRow("tab and line feed") << "\t1\n2.\t5" << 12.5;
    QTest::newRow("blank after sign") << "- 5" << -5.0;
    QTest::newRow("blanks around exponent") << "1 e - 2" << 0.01;
    QTest::newRow("blanks around hex prefix") << "& H 1 0" << 16.0;
    // A carriage return is not among the characters passed over, so the 2 behind it is not read.
    QTest::newRow("carriage return stops") << "1\r2" << 1.0;

    // Exponents.
    QTest::newRow("E") << "1E3" << 1000.0;
    QTest::newRow("e") << "1e3" << 1000.0;
    QTest::newRow("D") << "1D3" << 1000.0;
    QTest::newRow("d") << "1d3" << 1000.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    QTest::newRow("plus exponent") << "2.5E+2" << 250.0;
    // An exponent letter or sign without digits after it leaves the mantissa as it stands.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+" << 1.0;
    QTest::newRow("exponent stops at point") << "1e2.5" << 100.0;
    QTest::newRow("exponent without mantissa") << "e3" << 0.0;
    QTest::newRow("exponent after lone point") << ".e3" << 0.0;
    // Counted by its value the exponent is only 3; a limit on the number of its digits would break
    // this row.
    QTest::newRow("long exponent with zeros") << "1e0000000000000000000003" << 1000.0;

    // Hex and octal.
    QTest::newRow("hex") << "&H10" << 16.0;
    QTest::newRow("hex lower case") << "&hff" << 255.0;
    // A value that fits 16 bits is read as a signed 16-bit number: FFFF is 65535, less 65536 gives
    // -1.
    QTest::newRow("hex 16-bit -1") << "&HFFFF" << -1.0;
    QTest::newRow("hex 16-bit lowest") << "&H8000" << -32768.0;
    QTest::newRow("hex 16-bit highest") << "&H7FFF" << 32767.0;
    // This needs 17 bits, so it is taken as a 32-bit number and stays positive.
    QTest::newRow("hex just above 16 bits") << "&H10000" << 65536.0;
    QTest::newRow("hex 32-bit -1") << "&HFFFFFFFF" << -1.0;
    QTest::newRow("hex 32-bit lowest") << "&H80000000" << -2147483648.0;
    // The value picks the width, not the count of digits: with its leading zeros dropped this is
    // FFFF again.
    QTest::newRow("hex leading zeros keep 16 bits") << "&H0000FFFF" << -1.0;
    QTest::newRow("hex beyond 32 bits") << "&H100000000" << 0.0;
    // A reader that kept just the low 32 bits would see all ones here and give -1, so the overflow
    // has to be noticed while digits are added.
    QTest::newRow("hex far beyond 64 bits") << "&HFFFFFFFFFFFFFFFFFFFFFFFF" << 0.0;
    QTest::newRow("hex stops at non-digit") << "&H1G" << 1.0;
    QTest::newRow("hex without digits") << "&H" << 0.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal lower case") << "&o777" << 511.0;
    QTest::newRow("octal 16-bit -1") << "&O177777" << -1.0;
    QTest::newRow("octal stops at 8") << "&O18" << 1.0;
    QTest::newRow("ampersand alone") << "&" << 0.0;
    QTest::newRow("ampersand other letter") << "&X10" << 0.0;
    // A sign may only lead a decimal number; the ampersand after it cannot continue one, so
    // nothing is read.
    QTest::newRow("sign before hex") << "-&H10" << 0.0;

    // Reading stops at the first character that cannot continue.
    QTest::newRow("comma") << "25,5" << 25.0;
    QTest::newRow("letters after") << "12abc" << 12.0;
    QTest::newRow("second point") << "1.2.3" << 1.2;
    QTest::newRow("degree sign") << QString::fromUtf8("25.5\u00B0C") << 25.5;
    // Unicode counts this character as a digit, so a general digit test would accept it; only
    // ASCII digits may count.
    QTest::newRow("full-width digit") << QString::fromUtf8("1\uFF12") << 1.0;
    QTest::newRow("no-break space") << QString::fromUtf8("1\u00A02") << 1.0;

    // No number at all.
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("double minus") << "--5" << 0.0;
    QTest::newRow("sign then plus") << "-+5" << 0.0;
    // The C library's strtod accepts inf, nan and 0x10. These rows keep such forms from being read
    // if the work is handed to a library function.
    QTest::newRow("infinity word") << "inf" << 0.0;
    QTest::newRow("nan word") << "nan" << 0.0;
    QTest::newRow("C hex") << "0x10" << 0.0;

    // Range and rounding.
    QTest::newRow("beyond double range") << "1e400" << 0.0;
    QTest::newRow("negative beyond range") << "-1e400" << 0.0;
    // This lies above the midpoint between DBL_MAX and the next power of two, so rounding would
    // give infinity; the result must be 0, as for 1e400.
    QTest::newRow("rounds up beyond range") << "1.7976931348623159e308" << 0.0;
    QTest::newRow("400 digits") << "1" + QString(400, QLatin1Char('0')) << 0.0;
    QTest::newRow("below smallest") << "1e-400" << 0.0;
    // The exponent is too large for a 32-bit counter. If it wrapped round, it could come out as an
    // ordinary exponent and give a number.
    QTest::newRow("exponent beyond any range") << "1e99999999999999999999" << 0.0;
    QTest::newRow("exponent below any range") << "1e-99999999999999999999" << 0.0;
    QTest::newRow("largest") << "1.7976931348623157e308" << DBL_MAX;
    QTest::newRow("smallest subnormal") << "4.9406564584124654e-324" << DBL_TRUE_MIN;
    QTest::newRow("smallest normal") << "2.2250738585072014E-308" << DBL_MIN;
    QTest::newRow("one tenth") << "0.1" << 0.1;
    // From 2^53 = 9007199254740992 on, doubles are 2 apart. The text lies midway between ...992
    // and ...994, and the tie goes to the one with the even significand, ...992; in the next row
    // it goes up to ...996.
    QTest::newRow("tie rounds to even down") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("tie rounds to even up") << "9007199254740995" << 9007199254740996.0;
    // One digit far behind the point lifts the value off the tie, so digits beyond the 17th may
    // not simply be dropped.
    QTest::newRow("just above tie") << "9007199254740993.0000000000000000001" << 9007199254740994.0;
    QTest::newRow("tie with blank") << "9007199254740 993" << 9007199254740992.0;
    QTest::newRow("many fraction digits") << "0.30000000000000000000000000001" << 0.3;
    QTest::newRow("zero with huge exponent") << "0e99999" << 0.0;
}

void TestTextNumber::readsNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, expected);

    // Compared exactly: the rule promises correctly rounded results.
    const double fromText = textToNumber(QStringView(text));
    // The == here takes 0 and -0 as equal, so a row such as the lone minus does not fix the sign
    // of its zero. The bitwise comparison in the next test does look at it.
    QVERIFY2(fromText == expected, describe(fromText));
    // A record file gives the same characters as bytes in the locale's
    // encoding; bytes beyond ASCII stop reading just as characters do.
    const QByteArray bytes = text.toLocal8Bit();
    const double fromBytes =
        textToNumber(std::string_view(bytes.constData(), size_t(bytes.size())));
    QVERIFY2(fromBytes == expected, describe(fromBytes));
}

// Plain fields ("-12.5") take a shorter road than the rest. A blank changes
// nothing under the rule but sends the text down the full road, so the two
// must agree exactly on every plain number.
void TestTextNumber::plainFormReadsAsTheFullRule()
{
    // Chosen edges: signed zero, points at either end, a tie, and the range limits. 17 digits and
    // 292 zeros make 1.7976931348623157e308, the largest double; 1e-331 falls below the smallest
    // and 1e310 above the largest.
    QStringList plain = {"0",
                         "-0",
                         "25",
                         "-20",
                         "37.5",
                         "0.25",
                         ".5",
                         "-.5",
                         "5.",
                         "-5.",
                         "0.1",
                         "0.30000000000000004",
                         "9007199254740993",
                         "17976931348623157" + QString(292, QLatin1Char('0')),
                         "0." + QString(330, QLatin1Char('0')) + "1",
                         "1" + QString(310, QLatin1Char('0'))};
    // Pseudo-random digit strings of every length up to 30, with and
    // without sign and point, cover the cases rounding gets wrong.
    quint32 seed = 12345;
    // A fixed seed gives the same texts in each run, so a failure can be repeated. The low bits of
    // such a generator repeat quickly, the lowest one merely alternates, hence the shift by 8
    // before the remainder is taken.
    auto nextRandom = [&seed](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int length = 1; length <= 30; ++length) {
        for (int round = 0; round < 40; ++round) {
            QString digits;
            for (int i = 0; i < length; ++i)
                digits += QChar(u'0' + nextRandom(10));
            // For length 3 the draw is 0 to 4, so point runs from -1 to 3: 0 puts the point in
            // front of the digits and 3 behind them.
            const int point = int(nextRandom(quint32(length + 2))) - 1; // -1: no point
            if (point >= 0)
                digits.insert(point, QLatin1Char('.'));
            if (nextRandom(2) == 0)
                digits.prepend(QLatin1Char('-'));
            if (digits != "." && digits != "-.")
                plain.append(digits);
        }
    }

    // as_const keeps the loop from detaching, and so copying, the shared list.
    for (const QString& text : std::as_const(plain)) {
        const double fast = textToNumber(QStringView(text));
        const double full = textToNumber(QString(text + QLatin1Char(' ')));
        // Comparing bytes also tells -0 from 0, which == would let pass.
        QVERIFY2(std::memcmp(&fast, &full, sizeof fast) == 0,
                 qPrintable(text + " reads " + describe(fast) + " and " + describe(full)));
    }
}

void TestTextNumber::writesNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("negative whole") << -20.0 << "-20";
    QTest::newRow("half") << 37.5 << "37.5";
    QTest::newRow("quarter") << 0.25 << "0.25";
    // The sum is 0.30000000000000004 as a double; at 15 significant digits the tail rounds away.
    QTest::newRow("binary noise dropped") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits kept") << 123456789012345.0 << "123456789012345";
    QTest::newRow("sixteenth digit rounded") << 1.0 / 3.0 << "0.333333333333333";
    // Rounding to 15 digits gives 1000000000000000, which has 16 digits, so the exponent form has
    // to be chosen after rounding, not from the value before it.
    QTest::newRow("rounds up to exponent") << 999999999999999.9 << "1E+15";
    QTest::newRow("large") << 1e20 << "1E+20";
    QTest::newRow("large with fraction") << -1.25e20 << "-1.25E+20";
    // The plain form reaches down to 0.0001; the next row, one decimal place smaller, already
    // takes an exponent, written with at least two digits.
    QTest::newRow("small written out") << 0.0001 << "0.0001";
    QTest::newRow("smaller") << 0.000015 << "1.5E-05";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("zero") << 0.0 << "0";
    // Plain rounding would end in 232 and exceed the double range, so the text would read back as
    // 0. The last digit is expected one lower instead.
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << "1.79769313486231E+308";
    QTest::newRow("lowest double")
        << std::numeric_limits<double>::lowest() << "-1.79769313486231E+308";
    QTest::newRow("smallest double")
        << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
    QTest::newRow("infinity") << qInf() << "0";
    QTest::newRow("not a number") << qQNaN() << "0";
}

void TestTextNumber::writesNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(numberToText(value), expected);
}

void TestTextNumber::writesWholeNumbers_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("negative") << qint64(-20) << "-20";
    QTest::newRow("no group separators") << qint64(1234567) << "1234567";
    // This has 19 digits, so going through a double and its 15 digits would lose some; whole
    // numbers need their own path.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9223372036854775807";
    QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
}

void TestTextNumber::writesWholeNumbers()
{
    QFETCH(qint64, value);
    QFETCH(QString, expected);
    QCOMPARE(numberToText(value), expected);
    // The int overload is tried as well, but only where the cast keeps the value; the two 64-bit
    // limits skip it.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        QCOMPARE(numberToText(int(value)), expected);
}

// What the program writes it must read back as the same number, whenever
// that number has no more than 15 significant digits.
void TestTextNumber::writtenNumbersReadBack()
{
    // Each value is the double nearest to a decimal of at most 15 digits, so that decimal is
    // written and reads back to the same double. 1.0 / 3.0 would not fit here: its text,
    // 0.333333333333333, is another number.
    const double values[] = {100,    -20,   37.5,   0.25,   1e20,  -1.25e20,          1.5e-7,
                             1e-300, 1e300, 12.375, -0.001, 65535, 123456789012345.0, 0.0001};
    for (const double value : values) {
        const QString text = numberToText(value);
        QVERIFY2(textToNumber(QStringView(text)) == value, qPrintable(text));
    }
}

void TestTextNumber::extremeNumbersReadBackWithinLastDigit_data()
{
    QTest::addColumn<double>("value");
    using limits = std::numeric_limits<double>;
    QTest::newRow("largest") << limits::max();
    QTest::newRow("lowest") << limits::lowest();
    QTest::newRow("next below largest") << std::nextafter(limits::max(), 0.0);
    // The 15-digit step below the range limit is 1.79769313486231e308 and the one above it
    // 1.79769313486232e308. This row and the next lie on either side of where rounding moves from
    // one to the other.
    QTest::newRow("rounds up at 15 digits") << 1.797693134862315e308;
    QTest::newRow("last that rounds down") << 1.797693134862314e308;
    QTest::newRow("smallest normal") << limits::min();
    QTest::newRow("negative smallest normal") << -limits::min();
    QTest::newRow("smallest subnormal") << limits::denorm_min();
}

// One unit of the last of at most 15 significant digits is at most 1e-14
// of the value (below the normal range, the double's own spacing).
void TestTextNumber::extremeNumbersReadBackWithinLastDigit()
{
    QFETCH(double, value);
    const QString text = numberToText(value);
    const double back = textToNumber(QStringView(text));
    // The zero check is needed beside the tolerance: for the smallest subnormal the allowed error
    // equals the value itself, so a result of 0 would pass the last line.
    QVERIFY2(std::isfinite(back) && back != 0, qPrintable(text));
    // For the smallest subnormal the product underflows to 0, and the lower bound of one subnormal
    // step takes over.
    const double allowed =
        std::max(std::abs(value) * 1e-14, std::numeric_limits<double>::denorm_min());
    QVERIFY2(std::abs(back - value) <= allowed, qPrintable(text + " reads " + describe(back)));
}

// Supplies a main without an application object. The .moc file is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestTextNumber)
#include "test_text_number.moc"
