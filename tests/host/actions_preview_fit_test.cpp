// Fitting the capture into the preview box: the fixed 13:10 decision, centring, truncation.
#include "actions/preview_fit.h"

#include <gtest/gtest.h>

TEST(PreviewFit, Placements)
{
    struct {
        int32_t w, h, cw, ch;
        PreviewPlacement expected;
    } const cases[] = {
        {200, 100, 110, 87, {0, 16, 110, 55}},
        {100, 200, 110, 87, {33, 0, 43, 87}},
        // Exactly 13:10 goes by the height, at every scale; the overhang truncates toward zero.
        {13, 10, 110, 87, {-1, 0, 113, 87}},
        {130, 100, 110, 87, {-1, 0, 113, 87}},
        {1300, 1000, 110, 87, {-1, 0, 113, 87}},
        {1024, 768, 110, 87, {0, 2, 110, 82}},
        // Just wider than 13:10 goes by the width.
        {131, 100, 110, 87, {0, 1, 110, 83}},
        {1, 1, 110, 87, {11, 0, 87, 87}},
        {1, 1000, 110, 87, {54, 0, 0, 87}},
        {1000, 1, 110, 87, {0, 43, 110, 0}},
        {50, 50, 0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch);
        PreviewPlacement p = FitPreview(c.w, c.h, c.cw, c.ch);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
    }
}
