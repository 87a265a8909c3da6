// Host tests of the tab strip's pictures resampled to the display's scale.
#include <gtest/gtest.h>

#include <vector>

#include "shell/tab_pictures.h"

namespace {

const uint32_t Key = 0xBFBFBF, Red = 0xC02010, Blue = 0x1040E0;

// A strip of three 16-pixel pictures: all red; the background alone; red left half, blue on the
// right half of its top row.
std::vector<uint32_t> Strip()
{
    std::vector<uint32_t> strip(48 * 16, Key);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            strip[y * 48 + x] = Red;
            if (x < 8)
                strip[y * 48 + 32 + x] = Red;
        }
    for (int x = 8; x < 16; ++x)
        strip[32 + x] = Blue;
    return strip;
}

TEST(TabPictures, TheDesignSizeKeepsEveryPixelAndDropsTheBackground)
{
    const std::vector<uint32_t> strip = Strip();
    std::vector<uint32_t> out(strip.size(), 0x12345678);
    ScalePictureStrip(strip.data(), 16, 3, Key, out.data(), 16);
    for (size_t i = 0; i < strip.size(); ++i)
        ASSERT_EQ(strip[i] == Key ? 0u : 0xFF000000u | strip[i], out[i]) << "pixel " << i;
}

TEST(TabPictures, ScaledPicturesKeepTheirColoursPlacesAndEdges)
{
    const std::vector<uint32_t> strip = Strip();
    for (int size : {20, 24, 32}) {
        SCOPED_TRACE(size);
        std::vector<uint32_t> out(size * 3 * size, 0x12345678);
        ScalePictureStrip(strip.data(), 16, 3, Key, out.data(), size);
        auto at = [&](int picture, int x, int y) { return out[y * size * 3 + picture * size + x]; };
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(0xFF000000u | Red, at(0, x, y)) << x << "," << y;   // solid stays solid
                ASSERT_EQ(0u, at(1, x, y)) << x << "," << y;                    // nothing stays nothing
            }
        // The half picture: opaque red on the left, transparent on the right, below the top row.
        const int bottom = size - 1;
        EXPECT_EQ(0xFF000000u | Red, at(2, 0, bottom));
        EXPECT_EQ(0xFF000000u | Red, at(2, size / 2 - 2, bottom));
        EXPECT_EQ(0u, at(2, size / 2 + 1, bottom));
        EXPECT_EQ(0u, at(2, size - 1, bottom));
        // The blue of the top row reaches the top right corner, and no further down than it should.
        EXPECT_EQ(0xFF000000u | Blue, at(2, size - 1, 0));
        EXPECT_EQ(0u, at(2, size - 1, size * 2 / 16 + 1));
    }
}

TEST(TabPictures, AnEdgeBetweenAPixelAndTheBackgroundIsPartlyTransparent)
{
    // Red in source columns 0-6: at 24 pixels, output column 10 covers source 6.67 to 7.33.
    std::vector<uint32_t> strip(16 * 16, Key);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 7; ++x)
            strip[y * 16 + x] = Red;
    std::vector<uint32_t> out(24 * 24);
    ScalePictureStrip(strip.data(), 16, 1, Key, out.data(), 24);
    EXPECT_EQ(0xFF000000u | Red, out[5 * 24 + 9]);
    EXPECT_EQ(0u, out[5 * 24 + 11]);
    uint32_t edge = out[5 * 24 + 10];
    uint32_t alpha = edge >> 24;
    EXPECT_GT(alpha, 0u);
    EXPECT_LT(alpha, 255u);
    // Premultiplied: red's share of the edge is the alpha's share of red.
    EXPECT_NEAR(double((edge >> 16) & 0xFF), 0xC0 * alpha / 255.0, 1.0);
}

}  // namespace
