// Parsing and formatting of the length fields' text, independent of the process's locale, and the unit conversion.
#include "pages/number_field.h"

#include <cmath>
#include <cstring>

#include "core/format_text.h"

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Significant digits read into a double. A double lies exactly halfway between two neighbours only
// with at most 767 significant digits, so digits cut after these many, with a 1 standing for any
// non-zero ones among them, round exactly as the whole text would.
enum { KeptDigits = 800 };

// The decimal digits of a checked number, without leading or trailing zeros and without the point,
// and the power of ten they are to be multiplied by.
struct DecimalDigits {
    char text[KeptDigits + 1];   // digits and a sticky 1
    size_t count;
    long long power;
};

void CollectDigits(const char* start, const char* end, long long exponent, DecimalDigits* out)
{
    out->count = 0;
    out->power = exponent;
    bool afterPoint = false;
    bool cut = false;
    size_t zerosPending = 0;   // zeros after the last non-zero digit, written once a non-zero follows
    for (const char* q = start; q < end; ++q) {
        if (*q == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint)
            out->power--;
        if (*q == '0') {
            if (out->count > 0)
                zerosPending++;
            continue;
        }
        for (; zerosPending > 0; --zerosPending) {
            if (out->count < KeptDigits)
                out->text[out->count++] = '0';
            else
                out->power++;
        }
        if (out->count < KeptDigits) {
            out->text[out->count++] = *q;
        } else {
            out->power++;
            cut = true;
        }
    }
    out->power += static_cast<long long>(zerosPending);
    if (cut) {
        out->text[out->count++] = '1';
        out->power--;
    }
}

}  // namespace

NumberCheck CheckNumberText(const char* text, double* value)
{
    if (text[0] == '\0') {
        *value = 0.0;
        return NumberValid;
    }
    const char* p = text;
    while (IsCSpace(*p))
        p++;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        p++;
    }

    // The form is checked here, and only the digits are converted: the C library's strtod would also
    // take "inf", "nan", hexadecimal numbers and whatever else a locale adds.
    const char* start = p;
    int mantissaDigits = 0;
    while (IsDigit(*p)) {
        mantissaDigits++;
        p++;
    }
    if (*p == '.') {
        p++;
        while (IsDigit(*p)) {
            mantissaDigits++;
            p++;
        }
    }
    if (mantissaDigits == 0)
        return NumberInvalid;
    const char* mantissaEnd = p;
    long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool expNegative = false;
        if (*q == '+' || *q == '-') {
            expNegative = *q == '-';
            q++;
        }
        if (IsDigit(*q)) {   // "1e" or "1e+" stops before the 'e', as strtod does
            while (IsDigit(*q)) {
                if (exponent < 100000)   // far beyond any double either way
                    exponent = exponent * 10 + (*q - '0');
                q++;
            }
            if (expNegative)
                exponent = -exponent;
            p = q;
        }
    }
    if (*p != '\0')
        return NumberInvalid;   // something after the number: a unit, a comma, a blank

    DecimalDigits digits;
    CollectDigits(start, mantissaEnd, exponent, &digits);
    double magnitude = 0.0;
    if (digits.count > 0) {
        magnitude = DecimalToDouble(digits.text, digits.count, digits.power);
        // Too large for a double: no length can be made of it. Too small reads as zero (or the
        // nearest tiny double), which the conversion already gives.
        if (std::isinf(magnitude))
            return NumberInvalid;
    }
    double number = negative ? -magnitude : magnitude;
    if (number == NumberFieldFailure)
        return NumberIsMark;
    *value = number;
    return NumberValid;
}

void FormatNumberText(double value, char* text, size_t size)
{
    if (size == 0)
        return;
    // Our own formatting knows no locale: the fields always show a full stop.
    char buffer[NumberTextSize];
    int length = FormatText(buffer, sizeof buffer, "%.2f", value);
    if (length < 0 || static_cast<size_t>(length) >= sizeof buffer)
        length = 0;
    buffer[length] = '\0';
    size_t used = static_cast<size_t>(length);
    if (used > size - 1)
        used = size - 1;
    std::memcpy(text, buffer, used);
    text[used] = '\0';
}

int32_t UnitsEntry(int32_t storedUnits)
{
    return storedUnits == UnitsInch ? UnitsInch : UnitsCm;
}

double ShownLength(float storedCm, int32_t units)
{
    double divisor = units == UnitsInch ? 2.54 : 1.0;
    return storedCm / divisor;
}

double UnitSwitchFactor(int32_t toUnits)
{
    return toUnits == UnitsCm ? 2.54 : 0.39370078740157477;
}

float StoredLength(double shown, int32_t units)
{
    if (units == UnitsInch)
        return static_cast<float>(static_cast<float>(shown) * 2.54f);
    return static_cast<float>(shown);
}

bool LengthFitsRule(float stored, LengthRule rule)
{
    if (!std::isfinite(stored))
        return false;
    return rule == LengthFinite || stored > 0.0f;
}
