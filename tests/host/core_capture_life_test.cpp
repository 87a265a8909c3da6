// A capture's life: the screen it is taken on, the capture kept meanwhile, and the main window's return at its end.
#include "tests/host/core_fixture.h"

#include "core/capture_life.h"
#include "core/color_mode.h"
#include "core/resolution.h"
#include "settings/settings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const CaptureGeometry OldScreen = {{0, 0, 1024, 768}, 0, 0};
const CaptureGeometry NewScreen = {{-1920, 0, 0, 1080}, 477, 268};

bool SameGeometry(const CaptureGeometry& a, const CaptureGeometry& b)
{
    return a.screen == b.screen && a.widthMm == b.widthMm && a.heightMm == b.heightMm;
}

class CaptureLife : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        saved = Settings;
        Settings.OptDefCol = Mode24Bit;
        Settings.OptMon = MonitorRowIgnore;
        // A capture taken earlier on the old screen, still in the buffer.
        CaptureScreen = OldScreen;
        StoreUniformSource(4, 3, {1, 2, 3});
        ASSERT_EQ(CompleteCaptureGrab(32), 0);
        CaptureBuffer.CaptureUnsaved = 1;
        previous = CaptureBuffer.ConvertedPixels;
    }
    void TearDown() override
    {
        EndCapture(true);
        CaptureScreen = CaptureGeometry{};
        Settings = saved;
        CoreTest::TearDown();
    }

    SettingsRecord saved;
    const uint8_t* previous = nullptr;
};

TEST_F(CaptureLife, ACaptureWithoutANewGrabPutsBackTheScreenAndTheMainWindowAsTheyWere)
{
    // How the grab went (nothing tried, a failed first or second half), with and without the main
    // window showing when the capture began.
    enum Grab { NoGrab, SourceRefused, ReadFailed, ConversionRefused };
    struct {
        const char* what;
        Grab grab;
        bool shown;
    } const cases[] = {
        {"cancelled, window shown", NoGrab, true},
        {"cancelled, window hidden", NoGrab, false},
        {"no memory for the source", SourceRefused, true},
        {"screen not read", ReadFailed, true},
        {"no memory for the conversion", ConversionRefused, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BeginCapture(NewScreen, c.shown);
        EXPECT_TRUE(SameGeometry(CaptureScreen, NewScreen)) << "the selection works on the new screen";
        switch (c.grab) {
        case NoGrab:
            break;
        case SourceRefused:
            AllocatorProbe::Reset(1);
            EXPECT_EQ(ObtainCaptureSource(8, 8), -1);
            break;
        case ReadFailed:
            ASSERT_EQ(ObtainCaptureSource(8, 8), 0);
            AbandonCaptureGrab();
            break;
        case ConversionRefused:
            ASSERT_EQ(ObtainCaptureSource(8, 8), 0);
            AllocatorProbe::Reset(1);
            EXPECT_EQ(CompleteCaptureGrab(32), -1);
            break;
        }
        AllocatorProbe::Reset();
        EXPECT_EQ(EndCapture(false), c.shown);
        EXPECT_TRUE(SameGeometry(CaptureScreen, OldScreen));
        EXPECT_EQ(CaptureBuffer.ConvertedPixels, previous) << "the capture in the buffer is the earlier one";
        EXPECT_EQ(SourceWidth(), 4);
        EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 1);
        // Its resolution follows its own screen again: 1024 pixels, not the new screen's 477 mm.
        int32_t horizontal = -1, vertical = -1;
        CaptureResolution(&horizontal, &vertical);
        EXPECT_EQ(horizontal, 0) << "the Ignore row gives none";
        EXPECT_FALSE(EndCapture(false)) << "the main window's return belongs to one capture";
    }
}

TEST_F(CaptureLife, AStoredGrabTakesTheNewScreenAndLeavesTheMainWindowToTheActions)
{
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "window shown" : "window hidden");
        CaptureScreen = OldScreen;
        BeginCapture(NewScreen, shown);
        StoreUniformSource(6, 5, {9, 9, 9});
        ASSERT_EQ(CompleteCaptureGrab(32), 0);
        EXPECT_FALSE(EndCapture(true));
        EXPECT_TRUE(SameGeometry(CaptureScreen, NewScreen));
        EXPECT_EQ(SourceWidth(), 6);
        EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 0);
        int32_t horizontal = -1, vertical = -1;
        CaptureResolution(&horizontal, &vertical);
        EXPECT_EQ(horizontal, 1920 * 1000 / 477) << "the new screen's reported size";
        EXPECT_EQ(vertical, 1080 * 1000 / 268);
    }
}

// Pixels handed over as the source (the frozen screen's own) are the source itself, not a copy, and
// go back through their release procedure exactly once: when the capture is replaced, cleared or
// dropped; when the grab fails before it takes them, they are not taken at all.
std::vector<uint8_t*> Released;

void RecordRelease(uint8_t* pixels)
{
    Released.push_back(pixels);
    std::free(pixels);
}

uint8_t* HandedPixels(int32_t width, int32_t height, uint8_t grey)
{
    uint8_t* pixels = static_cast<uint8_t*>(std::malloc(size_t(width) * height * 4));
    std::memset(pixels, grey, size_t(width) * height * 4);
    return pixels;
}

TEST_F(CaptureLife, HandedPixelsAreTheSourceAndGoBackOnceWhenTheCaptureGoes)
{
    enum End { Replaced, Cleared, ConversionRefused, HeaderRefused };
    struct {
        const char* what;
        End end;
    } const cases[] = {
        {"replaced by the next grab", Replaced},
        {"cleared", Cleared},
        {"no memory for the conversion", ConversionRefused},
        {"no memory for the header", HeaderRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Released.clear();
        AllocatorProbe::Reset();
        uint8_t* pixels = HandedPixels(8, 2, 200);
        if (c.end == HeaderRefused) {
            AllocatorProbe::failOn = 1;
            EXPECT_EQ(AdoptCaptureSource(8, 2, pixels, RecordRelease), -1);
            EXPECT_TRUE(Released.empty()) << "not taken";
            EXPECT_EQ(CaptureBuffer.ConvertedPixels, previous) << "the previous capture is back";
            std::free(pixels);
            continue;
        }
        ASSERT_EQ(AdoptCaptureSource(8, 2, pixels, RecordRelease), 0);
        EXPECT_EQ(CaptureBuffer.SourcePixels, pixels) << "no copy";
        if (c.end == ConversionRefused) {
            AllocatorProbe::failOn = AllocatorProbe::requests + 1;
            EXPECT_EQ(CompleteCaptureGrab(32), -1);
            EXPECT_EQ(Released, std::vector<uint8_t*>{pixels});
            EXPECT_EQ(CaptureBuffer.ConvertedPixels, previous) << "the previous capture is back";
            ASSERT_TRUE(HasSourceImage());
            EXPECT_EQ(SourceWidth(), 4);
            continue;
        }
        ASSERT_EQ(CompleteCaptureGrab(32), 0);
        EXPECT_EQ(CaptureBuffer.ConvertedPixels[0], 200) << "converted from the handed pixels";
        EXPECT_TRUE(Released.empty()) << "held while the capture lives";
        if (c.end == Replaced) {
            StoreUniformSource(3, 3, {5, 5, 5});   // a grab into a block of the buffer's own
            EXPECT_TRUE(Released.empty()) << "kept while the new grab is under way";
            ASSERT_EQ(CompleteCaptureGrab(32), 0);
        } else {
            ClearCapture();
        }
        EXPECT_EQ(Released, std::vector<uint8_t*>{pixels});
        ClearCapture();
        EXPECT_EQ(Released.size(), 1u) << "released once only";
        // The next test case starts from a capture in the buffer again.
        StoreUniformSource(4, 3, {1, 2, 3});
        ASSERT_EQ(CompleteCaptureGrab(32), 0);
        previous = CaptureBuffer.ConvertedPixels;
    }
}

// A grab replacing a capture: the new converted image takes over the replaced one's pixel block
// when it fits (no smaller, at most a quarter larger), and is then byte for byte what a fresh
// block would hold, pad bytes too, whatever the block held before.
struct Grab {
    int32_t width, height, mode;
};

std::vector<uint8_t> ConvertedImage()
{
    const BitmapInfoHeader h = ConvertedHeader();
    return std::vector<uint8_t>(CaptureBuffer.ConvertedPixels, CaptureBuffer.ConvertedPixels + h.imageSize);
}

void StoreGrab(const Grab& grab, Pixel colour)
{
    Settings.OptDefCol = grab.mode;
    StoreUniformSource(grab.width, grab.height, colour);
    ASSERT_EQ(CompleteCaptureGrab(32), 0);
}

TEST_F(CaptureLife, TheNewImageTakesOverTheReplacedCapturesBlockOnlyWhenItFits)
{
    // 10 x 10 in "24 Bit" is 320 bytes (rows of 32).
    struct {
        const char* what;
        Grab before, after;
        bool taken;
    } const cases[] = {
        {"the same size and mode", {10, 10, Mode24Bit}, {10, 10, Mode24Bit}, true},
        {"a column narrower", {10, 10, Mode24Bit}, {9, 10, Mode24Bit}, true},
        {"a tenth smaller", {10, 10, Mode24Bit}, {10, 9, Mode24Bit}, true},
        {"a quarter smaller, the limit", {10, 10, Mode24Bit}, {10, 8, Mode24Bit}, true},
        {"more than a quarter smaller", {10, 10, Mode24Bit}, {10, 7, Mode24Bit}, false},
        {"one row larger", {10, 10, Mode24Bit}, {10, 11, Mode24Bit}, false},
        {"one column larger", {10, 10, Mode24Bit}, {11, 10, Mode24Bit}, false},
        {"another mode, a third the size", {10, 10, Mode24Bit}, {10, 10, Mode8Bit}, false},
        {"another mode, the same size", {12, 10, Mode8Bit}, {12, 10, ModeGrayscale}, true},
        {"1 Bit after 4 Bit", {64, 4, Mode4Bit}, {64, 4, Mode1Bit}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCapture();
        StoreGrab(c.before, {1, 2, 3});
        const uint8_t* block = CaptureBuffer.ConvertedPixels;
        const size_t blockBytes = CaptureBuffer.ConvertedBlockBytes;
        EXPECT_EQ(blockBytes, size_t(ConvertedHeader().imageSize)) << "a fresh block is the image's size";

        AllocatorProbe::Reset();
        StoreGrab(c.after, {250, 130, 7});
        const size_t image = ConvertedHeader().imageSize;
        EXPECT_EQ(CaptureBuffer.ConvertedPixels == block, c.taken);
        EXPECT_EQ(CaptureBuffer.ConvertedBlockBytes, c.taken ? blockBytes : image);
        // The source header and pixels and the info block; the pixel block only when not taken over.
        EXPECT_EQ(AllocatorProbe::requests, c.taken ? 3 : 4);
        EXPECT_EQ(std::count(AllocatorProbe::sizes.begin(), AllocatorProbe::sizes.end(), image), c.taken ? 0 : 1);

        const std::vector<uint8_t> written = ConvertedImage();
        ASSERT_EQ(ConvertCapture(0, 0, c.after.width, c.after.height, c.after.mode), 0);   // into a fresh block
        EXPECT_EQ(written, ConvertedImage()) << "every byte written, none left of the image before";
    }
}

TEST_F(CaptureLife, ABlockTakenOverCountsItsOwnSizeNotTheImageItLastHeld)
{
    ClearCapture();
    StoreGrab({10, 10, Mode24Bit}, {1, 2, 3});   // 320 bytes
    const uint8_t* block = CaptureBuffer.ConvertedPixels;
    StoreGrab({10, 8, Mode24Bit}, {4, 5, 6});    // 256 bytes in the 320
    ASSERT_EQ(CaptureBuffer.ConvertedPixels, block);
    // 224 bytes would fit a block of 256 but not one of 320: a chain of smaller captures never
    // keeps the first one's memory.
    StoreGrab({10, 7, Mode24Bit}, {7, 8, 9});
    EXPECT_NE(CaptureBuffer.ConvertedPixels, block);
    EXPECT_EQ(CaptureBuffer.ConvertedBlockBytes, 224u);
}

TEST_F(CaptureLife, AFailedConversionLeavesTheReplacedCaptureWholeWithItsBlock)
{
    // The previous capture of the fixture: 4 x 3 in "24 Bit", 36 bytes.
    struct {
        const char* what;
        Grab grab;
        int failing;   // the request refused, counted from the info block
        int32_t result;
    } const cases[] = {
        {"no info block, the image fits", {4, 3, Mode24Bit}, 1, -1},
        {"no info block, the image does not fit", {8, 8, Mode24Bit}, 1, -1},
        {"no pixel block, the image does not fit", {8, 8, Mode24Bit}, 2, -2},
    };
    const std::vector<uint8_t> image = ConvertedImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings.OptDefCol = c.grab.mode;
        StoreUniformSource(c.grab.width, c.grab.height, {250, 130, 7});
        AllocatorProbe::Reset(c.failing);
        EXPECT_EQ(CompleteCaptureGrab(32), c.result);
        AllocatorProbe::Reset();
        EXPECT_EQ(CaptureBuffer.ConvertedPixels, previous);
        EXPECT_EQ(CaptureBuffer.ConvertedBlockBytes, 36u);
        EXPECT_EQ(ConvertedImage(), image) << "its pixels untouched";
        EXPECT_EQ(SourceWidth(), 4);
        EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 1);
    }
    // The block is still on offer to the next grab that fits.
    StoreGrab({4, 3, Mode24Bit}, {250, 130, 7});
    EXPECT_EQ(CaptureBuffer.ConvertedPixels, previous);
}

TEST(CaptureGeometryOfMonitor, OnlyAMonitorBesideThePrimaryKeepsASizeWithinReason)
{
    struct {
        const char* what;
        MonitorInfo monitor;
        int32_t widthMm, heightMm;
    } const cases[] = {
        {"primary", {{0, 0, 1024, 768}, {}, 96, 345, 259, true}, 0, 0},
        {"second", {{-3840, 0, 0, 2160}, {}, 144, 597, 336, false}, 597, 336},
        {"second, one side", {{-800, 84, 0, 684}, {}, 96, 300, 0, false}, 0, 0},
        {"second, 10 m", {{-800, 84, 0, 684}, {}, 96, 10000, 10000, false}, 10000, 10000},
        {"second, beyond", {{-800, 84, 0, 684}, {}, 96, 10001, 9000, false}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CaptureGeometry geometry = GeometryOfMonitor(c.monitor);
        EXPECT_EQ(geometry.screen, c.monitor.area);
        EXPECT_EQ(geometry.widthMm, c.widthMm);
        EXPECT_EQ(geometry.heightMm, c.heightMm);
    }
}

}  // namespace
