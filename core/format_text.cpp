// Formatting in the manner of snprintf and reading decimal digits as a double, exactly, through
// plain big integers: no locale, no tables, little code.
#include "core/format_text.h"

#include <cmath>
#include <cstring>

namespace {

// ---- Big integers --------------------------------------------------------------------------------

// Enough for every value the two conversions meet: a double's integer part times 10^100 (about
// 1,360 bits), and 800 digits over a power of ten of at most 1,124 (about 3,800 bits).
enum { BigWords = 160 };

struct Big {
    uint32_t word[BigWords];   // least significant first
    int count;                 // words in use; the top one is not zero
};

void SetBig(Big* a, uint64_t value)
{
    a->count = 0;
    while (value != 0) {
        a->word[a->count++] = static_cast<uint32_t>(value);
        value >>= 32;
    }
}

void MultiplyAdd(Big* a, uint32_t factor, uint32_t addend)
{
    uint64_t carry = addend;
    for (int i = 0; i < a->count; ++i) {
        uint64_t product = uint64_t(a->word[i]) * factor + carry;
        a->word[i] = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0 && a->count < BigWords)
        a->word[a->count++] = static_cast<uint32_t>(carry);
}

void MultiplyPowerOfTen(Big* a, long long power)
{
    for (; power >= 9; power -= 9)
        MultiplyAdd(a, 1000000000u, 0);
    static const uint32_t small[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (power > 0)
        MultiplyAdd(a, small[power], 0);
}

int BitLength(const Big& a)
{
    if (a.count == 0)
        return 0;
    uint32_t top = a.word[a.count - 1];
    int bits = 0;
    while (top != 0) {
        ++bits;
        top >>= 1;
    }
    return (a.count - 1) * 32 + bits;
}

bool Bit(const Big& a, int bit)
{
    return bit >= 0 && bit / 32 < a.count && (a.word[bit / 32] >> (bit % 32) & 1) != 0;
}

// Any bit below `bit` set.
bool AnyBitBelow(const Big& a, int bit)
{
    for (int i = 0; i < a.count && i * 32 < bit; ++i) {
        uint32_t w = a.word[i];
        if ((i + 1) * 32 > bit)
            w &= (1u << (bit % 32)) - 1;
        if (w != 0)
            return true;
    }
    return false;
}

void ShiftLeft(Big* a, int bits)
{
    if (a->count == 0 || bits <= 0)
        return;
    const int words = bits / 32, rest = bits % 32;
    int count = a->count + words + 1;
    if (count > BigWords)
        count = BigWords;
    for (int i = count - 1; i >= 0; --i) {
        int from = i - words;
        uint32_t high = from >= 0 && from < a->count ? a->word[from] : 0;
        uint32_t low = from - 1 >= 0 && from - 1 < a->count ? a->word[from - 1] : 0;
        a->word[i] = rest == 0 ? high : (high << rest | low >> (32 - rest));
    }
    a->count = count;
    while (a->count > 0 && a->word[a->count - 1] == 0)
        --a->count;
}

void ShiftRight(Big* a, int bits)
{
    const int words = bits / 32, rest = bits % 32;
    if (words >= a->count) {
        a->count = 0;
        return;
    }
    for (int i = 0; i < a->count - words; ++i) {
        uint32_t low = a->word[i + words];
        uint32_t high = i + words + 1 < a->count ? a->word[i + words + 1] : 0;
        a->word[i] = rest == 0 ? low : (low >> rest | high << (32 - rest));
    }
    a->count -= words;
    while (a->count > 0 && a->word[a->count - 1] == 0)
        --a->count;
}

int Compare(const Big& a, const Big& b)
{
    if (a.count != b.count)
        return a.count < b.count ? -1 : 1;
    for (int i = a.count - 1; i >= 0; --i)
        if (a.word[i] != b.word[i])
            return a.word[i] < b.word[i] ? -1 : 1;
    return 0;
}

// a -= b, where a >= b.
void Subtract(Big* a, const Big& b)
{
    int64_t borrow = 0;
    for (int i = 0; i < a->count; ++i) {
        int64_t difference = int64_t(a->word[i]) - (i < b.count ? b.word[i] : 0) - borrow;
        borrow = difference < 0;
        a->word[i] = static_cast<uint32_t>(difference + (borrow << 32));
    }
    while (a->count > 0 && a->word[a->count - 1] == 0)
        --a->count;
}

// a /= divisor (below 2^32), returning the remainder.
uint32_t DivideSmall(Big* a, uint32_t divisor)
{
    uint64_t remainder = 0;
    for (int i = a->count - 1; i >= 0; --i) {
        uint64_t part = remainder << 32 | a->word[i];
        a->word[i] = static_cast<uint32_t>(part / divisor);
        remainder = part % divisor;
    }
    while (a->count > 0 && a->word[a->count - 1] == 0)
        --a->count;
    return static_cast<uint32_t>(remainder);
}

// ---- Output ----------------------------------------------------------------------------------------

struct Output {
    char* out;
    size_t size;
    size_t length;   // of the whole text, also what did not fit
};

void Put(Output* o, char c)
{
    if (o->length + 1 < o->size)
        o->out[o->length] = c;
    ++o->length;
}

void PutRepeated(Output* o, char c, int count)
{
    for (int i = 0; i < count; ++i)
        Put(o, c);
}

struct FieldFormat {
    bool left, zero, plus, blank;
    int width;
    int precision;   // -1: none
};

// A converted field: sign (or nothing), then the body, padded to the width.
void PutField(Output* o, const FieldFormat& field, const char* sign, const char* body, size_t bodyLength, bool zeroPads)
{
    const int signLength = static_cast<int>(std::strlen(sign));
    const int length = signLength + static_cast<int>(bodyLength);
    const int pad = field.width > length ? field.width - length : 0;
    if (!field.left && !(field.zero && zeroPads))
        PutRepeated(o, ' ', pad);
    for (int i = 0; i < signLength; ++i)
        Put(o, sign[i]);
    if (!field.left && field.zero && zeroPads)
        PutRepeated(o, '0', pad);
    for (size_t i = 0; i < bodyLength; ++i)
        Put(o, body[i]);
    if (field.left)
        PutRepeated(o, ' ', pad);
}

const char* SignOf(bool negative, const FieldFormat& field)
{
    return negative ? "-" : field.plus ? "+" : field.blank ? " " : "";
}

void PutInteger(Output* o, const FieldFormat& field, bool negative, unsigned long long magnitude, unsigned base, bool upper)
{
    char digits[72];
    int n = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    while (magnitude != 0) {
        digits[n++] = set[magnitude % base];
        magnitude /= base;
    }
    // A precision is the least number of digits (and 0 with precision 0 is no digit at all).
    const int least = field.precision >= 0 ? (field.precision < 64 ? field.precision : 64) : 1;
    while (n < least)
        digits[n++] = '0';
    char body[72];
    for (int i = 0; i < n; ++i)
        body[i] = digits[n - 1 - i];
    PutField(o, field, SignOf(negative, field), body, size_t(n), field.precision < 0);
}

enum { MostDecimals = 100 };

// %f: the value times 10^decimals, rounded exactly to an integer (halfway to even), in decimal,
// with the point put in before the last `decimals` digits.
void PutFixed(Output* o, const FieldFormat& field, double value)
{
    const bool negative = std::signbit(value);
    if (std::isnan(value) || std::isinf(value)) {
        PutField(o, field, SignOf(negative, field), std::isnan(value) ? "nan" : "inf", 3, false);
        return;
    }
    const int decimals = field.precision < 0 ? 6 : field.precision < MostDecimals ? field.precision : MostDecimals;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // |value| = mantissa x 2^shift exactly, the mantissa an integer below 2^53.
    const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int shift = exponent - 53;
    Big scaled;
    SetBig(&scaled, mantissa);
    MultiplyPowerOfTen(&scaled, decimals);
    if (shift >= 0) {
        ShiftLeft(&scaled, shift);
    } else {
        const int drop = -shift;
        const bool half = Bit(scaled, drop - 1);
        const bool above = half && AnyBitBelow(scaled, drop - 1);
        ShiftRight(&scaled, drop);
        if (half && (above || (scaled.count > 0 && (scaled.word[0] & 1) != 0))) {
            if (scaled.count == 0) {
                SetBig(&scaled, 1);
            } else {
                int i = 0;   // adding 1, through the carries
                while (i < scaled.count && ++scaled.word[i] == 0)
                    ++i;
                if (i == scaled.count && scaled.count < BigWords)
                    scaled.word[scaled.count++] = 1;
            }
        }
    }
    // Decimal digits, nine at a time, least significant first.
    char digits[MostDecimals + 330];
    int n = 0;
    while (scaled.count > 0) {
        uint32_t chunk = DivideSmall(&scaled, 1000000000u);
        for (int k = 0; k < 9; ++k) {
            digits[n++] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    while (n > 1 && digits[n - 1] == '0')
        --n;
    while (n < decimals + 1)
        digits[n++] = '0';
    char body[MostDecimals + 332];
    size_t length = 0;
    for (int i = n - 1; i >= 0; --i) {
        body[length++] = digits[i];
        if (i == decimals && decimals > 0)
            body[length++] = '.';
    }
    PutField(o, field, SignOf(negative, field), body, length, true);
}

int ReadNumber(const char** p)
{
    int value = 0;
    while (**p >= '0' && **p <= '9') {
        if (value < 100000)
            value = value * 10 + (**p - '0');
        ++*p;
    }
    return value;
}

}  // namespace

int FormatTextV(char* out, size_t size, const char* format, va_list args)
{
    Output o = {out, size, 0};
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            Put(&o, *p);
            continue;
        }
        const char* start = p++;
        FieldFormat field = {false, false, false, false, 0, -1};
        for (;; ++p) {
            if (*p == '-') field.left = true;
            else if (*p == '0') field.zero = true;
            else if (*p == '+') field.plus = true;
            else if (*p == ' ') field.blank = true;
            else break;
        }
        if (*p == '*') {
            field.width = va_arg(args, int);
            if (field.width < 0) {
                field.left = true;
                field.width = field.width == -2147483647 - 1 ? 0 : -field.width;
            }
            ++p;
        } else {
            field.width = ReadNumber(&p);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                field.precision = va_arg(args, int);
                if (field.precision < 0)
                    field.precision = -1;
                ++p;
            } else {
                field.precision = ReadNumber(&p);
            }
        }
        // Lengths: what the argument was passed as.
        int longs = 0;   // 0 int, 1 long, 2 long long, 3 size_t / intmax_t / ptrdiff_t
        int shorts = 0;
        for (;; ++p) {
            if (*p == 'l') ++longs;
            else if (*p == 'h') ++shorts;
            else if (*p == 'z' || *p == 'j' || *p == 't') longs = *p == 'j' ? 2 : 3;
            else break;
        }
        switch (*p) {
        case 'd':
        case 'i': {
            long long value = longs == 0 ? va_arg(args, int) : longs == 1 ? va_arg(args, long)
                              : longs == 2 ? va_arg(args, long long) : static_cast<long long>(va_arg(args, ptrdiff_t));
            if (shorts == 1) value = static_cast<short>(value);
            if (shorts >= 2) value = static_cast<signed char>(value);
            unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                     : static_cast<unsigned long long>(value);
            PutInteger(&o, field, value < 0, magnitude, 10, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned long long value = longs == 0 ? va_arg(args, unsigned) : longs == 1 ? va_arg(args, unsigned long)
                                       : longs == 2 ? va_arg(args, unsigned long long) : va_arg(args, size_t);
            if (shorts == 1) value = static_cast<unsigned short>(value);
            if (shorts >= 2) value = static_cast<unsigned char>(value);
            FieldFormat unsignedSpec = field;
            unsignedSpec.plus = unsignedSpec.blank = false;
            PutInteger(&o, unsignedSpec, false, value, *p == 'u' ? 10 : 16, *p == 'X');
            break;
        }
        case 'c': {
            char c = static_cast<char>(va_arg(args, int));
            PutField(&o, field, "", &c, 1, false);
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            if (text == nullptr)
                text = "(null)";
            size_t length = 0;
            while (text[length] != '\0' && (field.precision < 0 || length < size_t(field.precision)))
                ++length;
            PutField(&o, field, "", text, length, false);
            break;
        }
        case 'f':
        case 'F':
            PutFixed(&o, field, va_arg(args, double));
            break;
        case '%':
            Put(&o, '%');
            break;
        default:
            // Not one of ours: the text as it stands, and the rest goes on from after it.
            for (const char* q = start; q <= p && *q != '\0'; ++q)
                Put(&o, *q);
            if (*p == '\0')
                --p;
            break;
        }
    }
    if (size > 0)
        out[o.length < size ? o.length : size - 1] = '\0';
    return o.length > 2147483647u ? 2147483647 : static_cast<int>(o.length);
}

int FormatText(char* out, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = FormatTextV(out, size, format, args);
    va_end(args);
    return length;
}

double DecimalToDouble(const char* digits, size_t count, long long power)
{
    // The value lies in [10^(count - 1 + power), 10^(count + power)) when the first digit is not 0.
    size_t first = 0;
    while (first < count && digits[first] == '0')
        ++first;
    if (first == count)
        return 0.0;
    const long long magnitude = static_cast<long long>(count - first) + power;   // value < 10^magnitude
    if (magnitude > 309)
        return HUGE_VAL;
    if (magnitude < -324)   // below 10^-324, under half the smallest double
        return 0.0;
    if (count - first > 801) {
        // More digits than a halfway case can have (767): the first 800 and a 1 for any non-zero
        // digit after them round as the whole text does.
        char cut[801];
        std::memcpy(cut, digits + first, 800);
        cut[800] = '0';
        for (size_t i = first + 800; i < count; ++i)
            if (digits[i] != '0')
                cut[800] = '1';
        return DecimalToDouble(cut, 801, power + static_cast<long long>(count - first - 801));
    }

    // value = a / b, a = the digits (times 10^power when it is positive), b = 10^-power otherwise.
    Big a, b;
    SetBig(&a, 0);
    for (size_t i = first; i < count; ++i) {
        if (a.count == 0)
            SetBig(&a, uint64_t(digits[i] - '0'));
        else
            MultiplyAdd(&a, 10, static_cast<uint32_t>(digits[i] - '0'));
    }
    SetBig(&b, 1);
    if (power > 0)
        MultiplyPowerOfTen(&a, power);
    else
        MultiplyPowerOfTen(&b, -power);

    // q = floor(a x 2^s / b) with 63 or 64 bits; value = (q + a fraction) x 2^-s.
    const int s = 63 - (BitLength(a) - BitLength(b));
    if (s > 0)
        ShiftLeft(&a, s);
    else
        ShiftLeft(&b, -s);
    Big step = b;
    ShiftLeft(&step, 63);
    uint64_t q = 0;
    for (int i = 63; i >= 0; --i) {
        if (Compare(a, step) >= 0) {
            Subtract(&a, step);
            q |= uint64_t(1) << i;
        }
        ShiftRight(&step, 1);
    }
    const bool sticky = a.count != 0;

    int bits = 64;
    while ((q >> (bits - 1)) == 0)
        --bits;
    const int top = bits - 1 - s;                      // value in [2^top, 2^(top + 1))
    const int lowest = top - 52 > -1074 ? top - 52 : -1074;   // the weight of the double's last bit
    const int drop = lowest + s;                       // bits of q below that weight, 10 or more
    if (drop > 64)
        return 0.0;
    uint64_t kept = drop == 64 ? 0 : q >> drop;
    const uint64_t rest = drop == 64 ? q : q & ((uint64_t(1) << drop) - 1);
    const uint64_t half = uint64_t(1) << (drop - 1);
    if (rest > half || (rest == half && (sticky || (kept & 1) != 0)))
        ++kept;
    return std::ldexp(static_cast<double>(kept), lowest);
}
