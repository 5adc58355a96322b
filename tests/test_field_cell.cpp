#include "export/field_cell.h"

#include <QTest>
#include <charconv>
#include <random>
#include <string>

class TestFieldCell : public QObject {
    Q_OBJECT

private slots:
    void numbersReadAsTheNearestDouble();
};

// Every form of number a cell takes, from 1 to 15 digits with each count of
// decimals, signed and with leading zeros: the value is the double the
// standard library's correctly rounded reader gives for the same text.
void TestFieldCell::numbersReadAsTheNearestDouble()
{
    std::mt19937_64 random(20240301);
    const char* const prefixes[] = {"", "-", "+", "00", "-0"};
    for (int digits = 1; digits <= kMaxNumberDigits; ++digits) {
        for (int decimals = 0; decimals <= digits; ++decimals) {
            for (int sample = 0; sample < 200; ++sample) {
                std::string all;
                for (int k = 0; k < digits; ++k)
                    all += char('0' + random() % 10);
                if (decimals == digits)
                    all.insert(0, "0");
                if (decimals > 0)
                    all.insert(all.size() - size_t(decimals), ".");
                const std::string text = prefixes[sample % std::size(prefixes)] + all;

                const FieldCell cell = fieldCell(text);
                QVERIFY2(cell.kind == FieldCell::Kind::Number, text.c_str());
                QCOMPARE(cell.decimals, decimals);
                const size_t skip = text[0] == '+' ? 1 : 0;
                double expected = 0.0;
                std::from_chars(text.data() + skip, text.data() + text.size(), expected);
                QVERIFY2(cell.number == expected + 0.0, text.c_str());
                QVERIFY2(!std::signbit(cell.number) || expected < 0, text.c_str());
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestFieldCell)
#include "test_field_cell.moc"
