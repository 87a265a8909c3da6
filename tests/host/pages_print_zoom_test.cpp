// The Print page's zoom field: what a typed text makes of the zoom, and when the field is rewritten.
#include <gtest/gtest.h>

#include <cstdint>

#include "pages/print_zoom.h"

namespace {

struct ZoomCase {
    const char* text;
    int32_t current;
    int32_t zoom;
    bool clamped;
};

const ZoomCase Cases[] = {
    {"150", 100, 150, false},
    {"  75", 100, 75, false},          // leading blanks
    {"+20", 100, 20, false},
    {"42%", 100, 42, false},           // reading stops at the first non-digit
    {"1", 100, 1, false},
    {"1000", 100, 1000, false},
    {"0", 100, 1, true},               // below the range
    {"-5", 100, 1, true},
    {"2000", 100, 1000, true},         // above the range
    {"5000", 100, 1000, true},
    {"abc", 250, 250, false},          // no number: the last valid zoom stays
    {"", 250, 250, false},             // a cleared field too
    {"-", 250, 250, false},
    {"   ", 250, 250, false},
    {"abc", 0, 1, true},               // a stored value out of range is still held to the range
    {"1234567890123", 100, 1000, true},  // only nine characters are read: 123456789
    {"000000007123", 100, 7, false},     // "000000007" then the rest is never seen
    {"-99999999999", 100, 1, true},
};

TEST(ZoomFromText, ScanAndBounds)
{
    for (const ZoomCase& c : Cases) {
        bool clamped = !c.clamped;
        EXPECT_EQ(ZoomFromText(c.text, c.current, &clamped), c.zoom) << '"' << c.text << '"';
        EXPECT_EQ(clamped, c.clamped) << '"' << c.text << '"';
    }
}

}  // namespace
