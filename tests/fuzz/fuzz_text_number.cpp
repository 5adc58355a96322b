// Number reading and writing: the fast road of textToNumber must agree bit
// for bit with the full rule, and every finite double written by
// numberToText must read back finite and within one unit of its last digit.

#include "fuzz_support.h"
#include "records/text_number.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One unit of the last digit of the written number `text`, at most 15
// significant digits, is never more than 1e-14 of the value; below the
// normal range the double itself holds less.
void checkRoundTrip(double value)
{
    if (!std::isfinite(value))
        return;
    const QString text = numberToText(value);
    const double back = textToNumber(QStringView(text));
    FUZZ_CHECK(std::isfinite(back));
    const double allowed =
        std::max(std::abs(value) * 1e-14, std::numeric_limits<double>::denorm_min());
    FUZZ_CHECK(std::abs(back - value) <= allowed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double fast = textToNumber(text);
    // A leading blank changes nothing by the rule but takes the full road.
    const std::string blankFirst = ' ' + std::string(text);
    FUZZ_CHECK(sameBits(fast, textToNumber(std::string_view(blankFirst))));
    FUZZ_CHECK(std::isfinite(fast));
    checkRoundTrip(fast);

    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkRoundTrip(raw);
    }
    return 0;
}
