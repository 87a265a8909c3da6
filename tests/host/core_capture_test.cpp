// Capture buffer: block sizes and headers, crop orientation, storing a grab, failures and release.
#include "tests/host/core_fixture.h"

#include "core/color_mode.h"
#include "settings/settings.h"

namespace {

// Exercises the life of CaptureBuffer: a source image is stored, ConvertCapture builds a cropped
// copy in a chosen colour mode, and CompleteCaptureGrab turns a new source into the committed
// capture. Until a grab completes, the previous capture is kept aside, and AbandonCaptureGrab or a
// failure brings it back. AllocatorProbe records the requested block sizes and can make a chosen
// request fail, which is how the error paths are reached. Numbered pixels reveal which screen
// position a converted pixel came from. The fixture saves and restores the default colour option
// because tests overwrite that global setting.
class CaptureTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        savedDefCol = Settings.OptDefCol;
    }
    void TearDown() override
    {
        // The option goes back before the base class tears down, the reverse of the order in
        // SetUp.
        Settings.OptDefCol = savedDefCol;
        CoreTest::TearDown();
    }
    int32_t savedDefCol = 0;
};

TEST_F(CaptureTest, StridesInfoBlocksAndHeadersPerMode)
{
    // The info block is 40 header bytes plus the colour table, and rows are rounded up to four
    // bytes. With 33 pixels, 4 bits need 132 bits or 17 bytes, hence a stride of 20; 24 bits need
    // 99 bytes, hence 100. A width just past a multiple of 32 makes padding necessary in each
    // mode.
    struct { int32_t mode; size_t info; uint32_t stride; uint16_t bits; } cases[] = {
        {ModeGrayscale, 1064, 36, 8},
        {Mode1Bit, 48, 8, 1},
        {Mode4Bit, 104, 20, 4},
        {Mode8Bit, 1064, 36, 8},
        {Mode24Bit, 40, 100, 24},
    };
    StoreUniformSource(40, 7, {1, 2, 3});
    for (const auto& c : cases) {
        SCOPED_TRACE(ColorModeName(c.mode));
        // Forgets the requests made so far, so that the list holds just the two of this
        // conversion: info block first, pixels second.
        AllocatorProbe::Reset();
        ASSERT_EQ(ConvertCapture(2, 1, 33, 5, c.mode), 0);
        ASSERT_EQ(AllocatorProbe::sizes.size(), 2u);
        EXPECT_EQ(AllocatorProbe::sizes[0], c.info);
        EXPECT_EQ(AllocatorProbe::sizes[1], c.stride * 5u);

        BitmapInfoHeader h = ConvertedHeader();
        EXPECT_EQ(h.size, 40u);
        EXPECT_EQ(h.width, 33);
        EXPECT_EQ(h.height, 5);
        EXPECT_EQ(h.planes, 1);
        EXPECT_EQ(h.bits, c.bits);
        EXPECT_EQ(h.compression, 0u);
        EXPECT_EQ(h.imageSize, c.stride * 5u);
        EXPECT_EQ(h.xPelsPerMeter, 0);
        EXPECT_EQ(h.yPelsPerMeter, 0);
        EXPECT_EQ(h.colorsUsed, 0u);
        EXPECT_EQ(h.colorsImportant, 0u);
        EXPECT_EQ(CaptureBuffer.CurrentMode, c.mode);
        EXPECT_EQ(CaptureBuffer.CropLeft, 2);
        EXPECT_EQ(CaptureBuffer.CropTop, 1);
        EXPECT_EQ(CaptureBuffer.CropWidth, 33);
        EXPECT_EQ(CaptureBuffer.CropHeight, 5);
    }
}

TEST_F(CaptureTest, HeaderBytesAreLittleEndianAtTheirOffsets)
{
    StoreUniformSource(300, 2, {0, 0, 0});
    // A width of 258 is 0x0102, whose two low bytes differ, so a swapped byte order would show.
    // Its rows take 774 bytes and are padded to 776.
    ASSERT_EQ(ConvertCapture(0, 0, 258, 2, Mode24Bit), 0);
    const uint8_t* b = CaptureBuffer.ConvertedInfo;
    const uint8_t expected[InfoHeaderSize] = {
        40, 0, 0, 0,      2, 1, 0, 0,   2, 0, 0, 0,   1, 0, 24, 0,  0, 0, 0, 0,
        0x10, 0x06, 0, 0, 0, 0, 0, 0,   0, 0, 0, 0,   0, 0, 0, 0,   0, 0, 0, 0,
    };  // image size: a stride of 776 bytes times 2 rows = 1552 = 0x0610
    EXPECT_EQ(std::vector<uint8_t>(b, b + InfoHeaderSize),
              std::vector<uint8_t>(expected, expected + InfoHeaderSize));

    // The source header describes the full 300 x 2 image at 32 bits per pixel, not the crop, so
    // its image size is 2400 bytes without padding.
    const uint8_t* s = CaptureBuffer.SourceHeader;
    EXPECT_EQ(GetLE32(s + 0), 40u);
    EXPECT_EQ(GetLE32(s + 4), 300u);
    EXPECT_EQ(GetLE32(s + 8), 2u);
    EXPECT_EQ(GetLE16(s + 12), 1);
    EXPECT_EQ(GetLE16(s + 14), 32);
    EXPECT_EQ(GetLE32(s + 20), 300u * 2 * 4);
    for (int i = 24; i < 40; ++i)
        EXPECT_EQ(s[i], 0) << i;
}

TEST_F(CaptureTest, OnePixelGrabHasFourByteBlocksInEveryMode)
{
    ASSERT_EQ(ObtainCaptureSource(1, 1), 0);
    EXPECT_EQ(AllocatorProbe::sizes, (std::vector<size_t>{40, 4}));
    // The loop relies on the mode values being consecutive from ModeGrayscale to Mode24Bit. One
    // pixel takes at most three bytes in these modes, and padding brings the row to four.
    for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode) {
        AllocatorProbe::Reset();
        ASSERT_EQ(ConvertCapture(0, 0, 1, 1, mode), 0);
        EXPECT_EQ(AllocatorProbe::sizes[1], 4u) << ColorModeName(mode);
    }
}

// Each source pixel carries its screen row in red and its column in green.
void StoreNumberedSource(int32_t width, int32_t height)
{
    std::vector<Pixel> topDown;
    // Rows are appended from the top of the screen downwards. The casts keep numbers distinct only
    // up to 255, which is plenty for these small images.
    for (int32_t row = 0; row < height; ++row)
        for (int32_t x = 0; x < width; ++x)
            topDown.push_back({uint8_t(row), uint8_t(x), 0x77});
    StoreSource(width, height, topDown);
}

// Screen row and column of converted pixel (x, y), y counted from the top of the converted image.
Pixel ConvertedAt(int32_t x, int32_t y)
{
    BitmapInfoHeader h = ConvertedHeader();
    // Rows lie bottom-up in memory, so y = 0 is the last row of the block. The address is right
    // only for a 24-bit conversion, with three bytes per pixel stored as blue, green, red.
    const uint8_t* at = CaptureBuffer.ConvertedPixels + (h.height - 1 - y) * RowStride(h.width, 24) + x * 3;
    return Pixel{at[2], at[1], at[0]};
}

TEST_F(CaptureTest, CropsKeepScreenOrientation)
{
    StoreNumberedSource(6, 5);
    // For the third crop, converted pixel (0, 0) must come out with red 1 and green 2, its screen
    // row and column. Mixing up top and bottom would return other rows, which the first two crops
    // show at the extremes.
    struct { int32_t left, top, width, height; } crops[] = {
        {0, 0, 6, 1},   // top 0: the highest rows, the end of the source block
        {0, 4, 6, 1},   // top + height = h: the first row of the source block
        {2, 1, 3, 2},   // from the middle
        {0, 0, 6, 5},
    };
    for (const auto& c : crops) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height);
        ASSERT_EQ(ConvertCapture(c.left, c.top, c.width, c.height, Mode24Bit), 0);
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                ASSERT_EQ(ConvertedAt(x, y), (Pixel{uint8_t(c.top + y), uint8_t(c.left + x), 0x77}))
                    << "at " << x << "," << y;
    }
}

TEST_F(CaptureTest, TopZeroReadsTheLastRowsOfTheSourceBlock)
{
    // Stated on the raw blocks: the bottom converted row of a top-0 crop is source block row h - height.
    StoreNumberedSource(4, 5);
    ASSERT_EQ(ConvertCapture(1, 0, 2, 2, Mode24Bit), 0);
    // Source block row 3 of 5 at 4 pixels of 4 bytes, then one pixel to the right: byte 52.
    // Counted from the top of the screen, this is row 5 - 1 - 3 = 1, the lower of the two cropped
    // rows.
    const uint8_t* sourceRow = CaptureBuffer.SourcePixels + (5 - 2) * 4 * 4 + 1 * 4;
    const uint8_t* out = CaptureBuffer.ConvertedPixels;
    EXPECT_EQ(out[0], sourceRow[0]);
    EXPECT_EQ(out[1], sourceRow[1]);
    EXPECT_EQ(out[2], sourceRow[2]);
    EXPECT_EQ(out[2], 1);  // screen row 1
}

TEST_F(CaptureTest, RebuildWithTheSameCropGivesTheSameBytes)
{
    StoreNumberedSource(7, 3);
    ASSERT_EQ(ConvertCapture(1, 1, 5, 2, Mode4Bit), 0);
    // Copied because the second conversion replaces the block. Five 4-bit pixels fill two and a
    // half bytes of a 4-byte row, so the comparison covers the padding too, which must not hold
    // leftovers.
    std::vector<uint8_t> first(CaptureBuffer.ConvertedPixels, CaptureBuffer.ConvertedPixels + 4 * 2);
    ASSERT_EQ(ConvertCapture(1, 1, 5, 2, Mode4Bit), 0);
    EXPECT_EQ(std::vector<uint8_t>(CaptureBuffer.ConvertedPixels, CaptureBuffer.ConvertedPixels + 4 * 2), first);
}

TEST_F(CaptureTest, FailedRebuildLeavesNoCaptureButKeepsTheSource)
{
    // Request 1 is the info block and request 2 the pixels, and the result is the negated number
    // of the one that failed. The old conversion is not brought back in either case, unlike after
    // a failed grab.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "request " << failing << " fails");
        StoreNumberedSource(4, 4);
        ASSERT_EQ(ConvertCapture(0, 0, 4, 4, Mode8Bit), 0);
        // Armed only after the source and the first conversion exist, so that counting starts with
        // the rebuild.
        AllocatorProbe::Reset(failing);
        EXPECT_EQ(ConvertCapture(0, 0, 2, 2, Mode24Bit), -failing);
        EXPECT_FALSE(HasCapture());
        EXPECT_EQ(CaptureBuffer.ConvertedPixels, nullptr);  // the info block of request 1 is not leaked
        EXPECT_TRUE(HasSourceImage());
        // The source stays usable for a later rebuild.
        AllocatorProbe::Reset();
        ASSERT_EQ(ConvertCapture(1, 1, 2, 2, Mode24Bit), 0);
        EXPECT_EQ(ConvertedAt(0, 0), (Pixel{1, 1, 0x77}));
    }
}

TEST_F(CaptureTest, ImpossibleRequestsLeaveTheBufferUntouched)
{
    EXPECT_EQ(ConvertCapture(0, 0, 1, 1, Mode24Bit), -3) << "no source";
    EXPECT_FALSE(HasCapture());

    StoreNumberedSource(4, 3);
    ASSERT_EQ(ConvertCapture(0, 0, 4, 3, Mode8Bit), 0);
    uint8_t* info = CaptureBuffer.ConvertedInfo;
    // ModeOriginal is an option value and not something to convert to, so it is refused like 6 and
    // -1. In the last entry left + width exceeds the int32_t range; a plain sum could wrap to a
    // negative number and pass as inside the image.
    struct { int32_t left, top, width, height, mode; } bad[] = {
        {0, 0, 4, 3, ModeOriginal}, {0, 0, 4, 3, 6}, {0, 0, 4, 3, -1},
        {1, 0, 4, 3, Mode24Bit},   {0, 1, 4, 3, Mode24Bit}, {-1, 0, 2, 2, Mode24Bit},
        {0, -1, 2, 2, Mode24Bit},  {0, 0, 0, 3, Mode24Bit}, {0, 0, 4, 0, Mode24Bit},
        {3, 2, 2147483647, 1, Mode24Bit},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(::testing::Message() << b.left << "," << b.top << " " << b.width << "x" << b.height
                                          << " mode " << b.mode);
        AllocatorProbe::Reset();
        EXPECT_EQ(ConvertCapture(b.left, b.top, b.width, b.height, b.mode), -3);
        EXPECT_EQ(CaptureBuffer.ConvertedInfo, info);
        EXPECT_EQ(CaptureBuffer.CurrentMode, Mode8Bit);
        // Refusal has to come before the first allocation, as the existing blocks would otherwise
        // be at risk.
        EXPECT_EQ(AllocatorProbe::requests, 0);
    }
}

TEST_F(CaptureTest, InitialColorModeFromOptionAndScreenDepth)
{
    // Option 0 follows the screen: depths 1, 4 and 8 map to the mode of the same depth, and the
    // other depths tried map to 24 bits. Options 1 to 5 are the mode itself, whatever the screen
    // has, so {5, 1} gives Mode24Bit on a 1-bit screen.
    struct { int32_t optDefCol, screenBits, mode; } cases[] = {
        {0, 1, Mode1Bit},   {0, 4, Mode4Bit},   {0, 8, Mode8Bit},   {0, 24, Mode24Bit},
        {0, 15, Mode24Bit}, {0, 16, Mode24Bit}, {0, 32, Mode24Bit}, {0, 0, Mode24Bit},
        {1, 32, ModeGrayscale}, {1, 8, ModeGrayscale}, {3, 24, Mode4Bit}, {5, 1, Mode24Bit},
        // A hand-edited OptDefCol outside 0..5 behaves as "Original".
        {6, 8, Mode8Bit},   {-1, 16, Mode24Bit}, {100, 4, Mode4Bit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InitialColorMode(c.optDefCol, c.screenBits), c.mode)
            << "OptDefCol " << c.optDefCol << ", " << c.screenBits << "-bit screen";
}

TEST_F(CaptureTest, StoringAGrabCommitsTheWholeImage)
{
    Settings.OptDefCol = 0;
    StoreNumberedSource(5, 3);
    EXPECT_EQ(CompleteCaptureGrab(32), 0);
    EXPECT_TRUE(HasCapture());
    EXPECT_EQ(CaptureBuffer.CurrentMode, Mode24Bit);
    EXPECT_EQ(CaptureBuffer.CommittedLeft, 0);
    EXPECT_EQ(CaptureBuffer.CommittedTop, 0);
    EXPECT_EQ(CaptureBuffer.CommittedWidth, 5);
    EXPECT_EQ(CaptureBuffer.CommittedHeight, 3);
    EXPECT_EQ(CaptureBuffer.CommittedMode, Mode24Bit);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 0);
    // The bottom right pixel of the 5 x 3 image proves that the whole source was converted, not
    // the crop of some earlier capture.
    EXPECT_EQ(ConvertedAt(4, 2), (Pixel{2, 4, 0x77}));

    // The next grab replaces it, and the unsaved mark of the capture it replaced goes with it.
    CaptureBuffer.CaptureUnsaved = 1;
    CaptureBuffer.SequentialSaved = 1;
    // A fixed option wins over the depth of 8 passed below, which would otherwise select Mode8Bit.
    Settings.OptDefCol = ModeGrayscale;
    StoreNumberedSource(2, 2);
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 1) << "not before the new grab is complete";
    EXPECT_EQ(CompleteCaptureGrab(8), 0);
    EXPECT_EQ(CaptureBuffer.CurrentMode, ModeGrayscale);
    EXPECT_EQ(CaptureBuffer.CommittedMode, ModeGrayscale);
    EXPECT_EQ(CaptureBuffer.CommittedWidth, 2);
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 0);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 0);
}

// A previous capture as the user had it: grabbed, then adjusted (cropped, another mode) and marked.
struct KeptState {
    // Full copies and not pointers, since a later grab may move or release the blocks they came
    // from.
    std::vector<uint8_t> info, pixels;
    int32_t mode, cropLeft, cropWidth;
    uint16_t committedWidth, committedMode;
    uint8_t unsaved, sequentialSaved;
};

KeptState StoreAdjustedCapture()
{
    Settings.OptDefCol = 0;
    StoreNumberedSource(6, 4);
    EXPECT_EQ(CompleteCaptureGrab(24), 0);
    EXPECT_EQ(ConvertCapture(1, 1, 4, 2, Mode4Bit), 0);
    // Set by hand to differ from what CompleteCaptureGrab committed, a width of 6 and Mode24Bit. A
    // restore that merely committed the whole image again would therefore be noticed.
    CaptureBuffer.CommittedWidth = 4;
    CaptureBuffer.CommittedMode = Mode4Bit;
    CaptureBuffer.CaptureUnsaved = 1;
    CaptureBuffer.SequentialSaved = 1;
    const BitmapInfoHeader h = ConvertedHeader();
    KeptState state;
    // The length follows from the header: 40 + 64 = 104 bytes for 4 bits. The pixels are two rows
    // of 4 bytes.
    state.info.assign(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedInfo + InfoHeaderSize + PaletteSize(h.bits));
    state.pixels.assign(CaptureBuffer.ConvertedPixels, CaptureBuffer.ConvertedPixels + h.imageSize);
    state.mode = CaptureBuffer.CurrentMode;
    state.cropLeft = CaptureBuffer.CropLeft;
    state.cropWidth = CaptureBuffer.CropWidth;
    state.committedWidth = CaptureBuffer.CommittedWidth;
    state.committedMode = CaptureBuffer.CommittedMode;
    state.unsaved = CaptureBuffer.CaptureUnsaved;
    state.sequentialSaved = CaptureBuffer.SequentialSaved;
    return state;
}

// Compares the buffer with the saved copy and finally rebuilds from the source. That rebuild
// replaces the converted blocks, the mode and the crop, so it must stay the last step, and a
// caller can't go on using the adjusted capture afterwards.
void ExpectKept(const KeptState& kept)
{
    ASSERT_TRUE(HasCapture());
    EXPECT_EQ(SourceWidth(), 6);
    EXPECT_EQ(SourceHeight(), 4);
    const BitmapInfoHeader h = ConvertedHeader();
    EXPECT_EQ(std::vector<uint8_t>(CaptureBuffer.ConvertedInfo,
                                   CaptureBuffer.ConvertedInfo + InfoHeaderSize + PaletteSize(h.bits)),
              kept.info);
    EXPECT_EQ(std::vector<uint8_t>(CaptureBuffer.ConvertedPixels, CaptureBuffer.ConvertedPixels + h.imageSize),
              kept.pixels);
    EXPECT_EQ(CaptureBuffer.CurrentMode, kept.mode);
    EXPECT_EQ(CaptureBuffer.CropLeft, kept.cropLeft);
    EXPECT_EQ(CaptureBuffer.CropWidth, kept.cropWidth);
    EXPECT_EQ(CaptureBuffer.CommittedWidth, kept.committedWidth);
    EXPECT_EQ(CaptureBuffer.CommittedMode, kept.committedMode);
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, kept.unsaved);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, kept.sequentialSaved);
    // The source is the old one too: rebuilding from it gives the old pixels of its whole image.
    EXPECT_EQ(ConvertCapture(0, 0, 6, 4, Mode24Bit), 0);
    EXPECT_EQ(ConvertedAt(5, 3), (Pixel{3, 5, 0x77}));
}

TEST_F(CaptureTest, AGrabThatFailsLeavesThePreviousCaptureAsItWas)
{
    // `failing` counts requests from the start of the grab: 1 and 2 fall in ObtainCaptureSource, 3
    // and 4 in CompleteCaptureGrab. With 0 no request is made to fail and the size itself is
    // refused; -1 marks the case that is abandoned after a successful start. 65536 is one more
    // than a 16-bit value can hold.
    struct { const char* step; int failing; int32_t width, height; } cases[] = {
        {"source header", 1, 10, 10},
        {"source pixels", 2, 10, 10},
        {"a size no block can hold", 0, 0, 10},
        {"a negative size", 0, 10, -1},
        {"a size the committed values cannot hold", 0, 65536, 1},
        {"converted info", 3, 10, 10},
        {"converted pixels", 4, 10, 10},
        {"the screen could not be read", -1, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const KeptState kept = StoreAdjustedCapture();
        // Reset once per case, after the old capture is stored and not again before completion, or
        // requests 3 and 4 would not be reached.
        AllocatorProbe::Reset(c.failing);
        int32_t obtained = ObtainCaptureSource(c.width, c.height);
        if (obtained == 0 && c.failing == -1)
            AbandonCaptureGrab();   // what the grab does when the pixels cannot be read
        else if (obtained == 0)
            EXPECT_LT(CompleteCaptureGrab(24), 0);
        else
            EXPECT_EQ(obtained, c.failing == 1 ? -1 : -2);
        ExpectKept(kept);
        // ExpectKept leaves a 24-bit rebuild behind, so the next case starts from an empty buffer.
        ClearCapture();
    }
}

TEST_F(CaptureTest, AnUnfinishedGrabIsReplacedByTheNextAndTheFirstCaptureStaysKept)
{
    // The second start must drop the unfinished 3 x 3 image without putting it aside in place of
    // the finished capture; otherwise abandoning would bring back the wrong image.
    const KeptState kept = StoreAdjustedCapture();
    ASSERT_EQ(ObtainCaptureSource(3, 3), 0);
    ASSERT_EQ(ObtainCaptureSource(2, 2), 0);   // the 3 x 3 blocks go; nothing leaks
    EXPECT_EQ(SourceWidth(), 2);
    AbandonCaptureGrab();
    ExpectKept(kept);
    // ClearCapture also releases a capture kept aside.
    ASSERT_EQ(ObtainCaptureSource(3, 3), 0);
    // Both images have to go here, the unfinished one and the 6 x 4 one set aside for it.
    // Abandoning afterwards must not revive a released capture.
    ClearCapture();
    EXPECT_FALSE(HasSourceImage());
    AbandonCaptureGrab();
    EXPECT_FALSE(HasSourceImage()) << "nothing was kept any more";
}

TEST_F(CaptureTest, ClearCaptureReleasesBlocksAndOnlyTheUnsavedMark)
{
    StoreNumberedSource(3, 2);
    ASSERT_EQ(ConvertCapture(1, 0, 2, 2, Mode4Bit), 0);
    CaptureBuffer.CommittedWidth = 3;
    CaptureBuffer.CommittedMode = Mode4Bit;
    CaptureBuffer.CaptureUnsaved = 1;
    // Zero here and 1 in the test on an empty buffer: both values survive, so ClearCapture leaves
    // this flag alone.
    CaptureBuffer.SequentialSaved = 0;
    ClearCapture();
    EXPECT_FALSE(HasCapture());
    EXPECT_FALSE(HasSourceImage());
    EXPECT_EQ(CaptureBuffer.SourcePixels, nullptr);
    EXPECT_EQ(CaptureBuffer.ConvertedPixels, nullptr);
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 0);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 0);
    // Crop, committed values and mode outlive the blocks, so they say nothing about whether a
    // capture exists; HasCapture does.
    EXPECT_EQ(CaptureBuffer.CropLeft, 1);
    EXPECT_EQ(CaptureBuffer.CropWidth, 2);
    EXPECT_EQ(CaptureBuffer.CommittedWidth, 3);
    EXPECT_EQ(CaptureBuffer.CommittedMode, Mode4Bit);
    EXPECT_EQ(CaptureBuffer.CurrentMode, Mode4Bit);
}

TEST_F(CaptureTest, ClearCaptureOnAnEmptyBufferOnlyClearsTheUnsavedMark)
{
    CaptureBuffer.CaptureUnsaved = 1;
    CaptureBuffer.SequentialSaved = 1;
    CaptureBuffer.CropTop = 9;
    CaptureBuffer.CommittedHeight = 7;
    ClearCapture();
    // The second call shows that clearing may be repeated without releasing anything twice.
    ClearCapture();
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 0);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 1);
    EXPECT_EQ(CaptureBuffer.CropTop, 9);
    EXPECT_EQ(CaptureBuffer.CommittedHeight, 7);
    EXPECT_FALSE(HasCapture());
}

TEST(PaletteSize, BytesPerBitsValue)
{
    // A table has 2 to the power of `bits` entries of four bytes, so 8 bits give 256 * 4 = 1024.
    // Only 1, 4 and 8 have one here; 2 and -8 check that the size is not simply computed by
    // shifting, which would be undefined for a negative count.
    struct { int32_t bits; uint32_t bytes; } cases[] = {
        {1, 8}, {4, 64}, {8, 1024}, {24, 0}, {32, 0}, {0, 0}, {2, 0}, {16, 0}, {-8, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaletteSize(c.bits), c.bytes) << c.bits << " bits";
}

}  // namespace
