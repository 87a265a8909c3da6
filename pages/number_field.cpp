// Parsing and formatting of the length fields' text, independent of the process's locale, and the unit conversion.
#include "pages/number_field.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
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

    // Scan the digits ourselves: from_chars alone would take "inf", "nan" and no blanks or '+'.
    const char* start = p;
    int integerDigits = 0, fractionDigits = 0;
    int significantExponent = 0;   // decimal exponent of the first non-zero digit, roughly
    bool seenNonZero = false;
    while (IsDigit(*p)) {
        if (*p != '0')
            seenNonZero = true;
        if (seenNonZero)
            significantExponent++;
        integerDigits++;
        p++;
    }
    if (*p == '.') {
        p++;
        while (IsDigit(*p)) {
            if (!seenNonZero) {
                if (*p != '0')
                    seenNonZero = true;
                else
                    significantExponent--;
            }
            fractionDigits++;
            p++;
        }
    }
    if (integerDigits + fractionDigits == 0)
        return NumberInvalid;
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
                if (exponent < 100000)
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

    double magnitude = 0.0;
    std::from_chars_result result = std::from_chars(start, p, magnitude, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (!seenNonZero || significantExponent + exponent < 0)
            magnitude = 0.0;        // too small for a double: as good as zero
        else
            return NumberInvalid;   // too large: no length can be made of it
    } else if (result.ec != std::errc() || result.ptr != p) {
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
    char buffer[NumberTextSize];
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, 2);
    size_t length = result.ec == std::errc() ? static_cast<size_t>(result.ptr - buffer) : 0;
    if (length > size - 1)
        length = size - 1;
    std::memcpy(text, buffer, length);
    text[length] = '\0';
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
