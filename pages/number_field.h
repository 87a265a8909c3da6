// Text of the length fields: locale-independent number parsing and two-decimal formatting, unit conversion.
#ifndef PICTROVE_NUMBER_FIELD_H
#define PICTROVE_NUMBER_FIELD_H

#include <cstddef>
#include <cstdint>

// What ReadNumberField returns for a field that does not hold a number; callers test for
// exactly this value.
const double NumberFieldFailure = -666666.666;

// A field's text is read into this many bytes (at most 259 characters); a formatted value
// always fits NumberTextSize bytes, even the largest double.
enum { NumberFieldTextSize = 260, NumberTextSize = 320 };

enum NumberCheck {
    NumberValid,      // the whole text is a number (an empty text is 0)
    NumberInvalid,    // not a number: the user is told so
    NumberIsMark      // a number equal to NumberFieldFailure, which cannot be told from a failure
};

// Reads `text` as a decimal number the way the C locale writes one: optional leading white
// space, optional sign, digits with an optional point and fraction, optional exponent. The
// whole text must be used. Numbers too large for a double are refused; ones too small read as
// zero. The process's locale plays no part. `value` is set only for NumberValid.
NumberCheck CheckNumberText(const char* text, double* value);

// Writes `value` rounded to two decimals, as "%.2f" does in the C locale, into `text`
// (`size` bytes, NumberTextSize is always enough; a smaller buffer gets a cut, terminated text).
void FormatNumberText(double value, char* text, size_t size);

// OptUnits: 0 "cm", 1 "inch". A stored value outside the list is taken as centimetres, which is
// how the dialogs show lengths for it.
enum { UnitsCm = 0, UnitsInch = 1, UnitsCount = 2 };
int32_t UnitsEntry(int32_t storedUnits);

// A stored length (centimetres) as a dialog shows it in `units`.
double ShownLength(float storedCm, int32_t units);
// The factor that turns a shown value into the unit just chosen (`toUnits`).
double UnitSwitchFactor(int32_t toUnits);
// A shown value in `units` as it is stored after OK: centimetres, single precision.
float StoredLength(double shown, int32_t units);

// What a stored length must be: any finite number (a margin, which printing raises to the
// printer's border anyway), or a finite number above 0 (a monitor's size, by which resolutions
// are divided). A shown value too large for a float stores as infinity and is refused too.
enum LengthRule { LengthFinite, LengthPositive };
bool LengthFitsRule(float stored, LengthRule rule);

#endif
