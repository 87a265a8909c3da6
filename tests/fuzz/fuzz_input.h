// Reading a fuzzer's bytes as numbers and texts, and the check that turns a broken rule into a crash the fuzzer reports.
#ifndef PICTROVE_FUZZ_INPUT_H
#define PICTROVE_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The input taken from the front; once it runs out, numbers read as 0 and texts as "".
struct FuzzInput {
    const uint8_t* data;
    size_t size;

    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4 && size > 0; i++, data++, size--)
            value |= static_cast<uint32_t>(*data) << (8 * i);
        return value;
    }
    uint8_t Byte()
    {
        if (size == 0)
            return 0;
        size--;
        return *data++;
    }
    float Float()
    {
        uint32_t bits = Word();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Bytes up to the next 0 (or the end), the 0 itself skipped.
    std::string Text()
    {
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
        size_t length = end ? static_cast<size_t>(end - data) : size;
        std::string text(reinterpret_cast<const char*>(data), length);
        data += length;
        size -= length;
        if (size > 0) {
            data++;
            size--;
        }
        return text;
    }
};

// A rule of the code that does not hold: reported as a crash, with the rule, so the input is kept.
#define FUZZ_CHECK(condition)                                                       \
    do {                                                                            \
        if (!(condition)) {                                                         \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition,     \
                         __FILE__, __LINE__);                                       \
            std::abort();                                                           \
        }                                                                           \
    } while (0)

#endif
