// Text of numbers without the C library's formatting and conversion: snprintf's conversions that the
// program uses, and decimal digits read as a double, both exact and alike in every locale.
#ifndef PICTROVE_FORMAT_TEXT_H
#define PICTROVE_FORMAT_TEXT_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// As snprintf in the C locale: writes at most size - 1 characters and a terminating zero (nothing
// when size is 0) and returns the length the whole text has. Conversions d i u x X c s f and %%,
// with the flags - 0 + and blank, a width and a precision (also *), and the lengths hh h l ll z j
// t; %f is rounded exactly, halfway cases to even, and takes at most 100 decimals. Anything else
// is copied as it stands. A negative result never occurs.
int FormatTextV(char* out, size_t size, const char* format, va_list args);
#if defined(__MINGW32__)
#define PICTROVE_FORMAT_CHECK __attribute__((format(gnu_printf, 3, 4)))   // the C99 conversions, not msvcrt's
#else
#define PICTROVE_FORMAT_CHECK __attribute__((format(printf, 3, 4)))
#endif
int FormatText(char* out, size_t size, const char* format, ...) PICTROVE_FORMAT_CHECK;

// The double nearest to digits x 10^power, halfway cases to even: `digits` holds `count` decimal
// digits ('0' to '9', count at least 1). Too large gives infinity, too small 0.
double DecimalToDouble(const char* digits, size_t count, long long power);

#endif
