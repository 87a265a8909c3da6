// Crop and colour changes of the adjust dialog on the capture buffer, and the opener's keep-or-undo of the result.
#include "tests/host/core_fixture.h"

#include "adjust/adjust_capture.h"
#include "core/color_mode.h"

namespace {

class AdjustCaptureTest : public CoreTest {
protected:
    // A 40 x 30 grab converted whole in 24 bits and committed so, as a fresh capture is.
    void SetUp() override
    {
        CoreTest::SetUp();
        StoreUniformSource(40, 30, {10, 20, 30});
        ASSERT_EQ(ConvertCapture(0, 0, 40, 30, Mode24Bit), 0);
        CaptureBuffer.CommittedLeft = 0;
        CaptureBuffer.CommittedTop = 0;
        CaptureBuffer.CommittedWidth = 40;
        CaptureBuffer.CommittedHeight = 30;
        CaptureBuffer.CommittedMode = Mode24Bit;
        CaptureBuffer.CaptureUnsaved = 0;
        CaptureBuffer.SequentialSaved = 1;
        AllocatorProbe::Reset();
    }
    static void ExpectRegion(int32_t left, int32_t top, int32_t width, int32_t height, int32_t mode)
    {
        EXPECT_EQ(CaptureBuffer.CropLeft, left);
        EXPECT_EQ(CaptureBuffer.CropTop, top);
        EXPECT_EQ(CaptureBuffer.CropWidth, width);
        EXPECT_EQ(CaptureBuffer.CropHeight, height);
        EXPECT_EQ(CaptureBuffer.CurrentMode, mode);
        EXPECT_EQ(ConvertedWidth(), width);
        EXPECT_EQ(ConvertedHeight(), height);
    }
};

TEST_F(AdjustCaptureTest, SecondCropIsTakenRelativeToTheFirst)
{
    const int32_t first[4] = {5, 4, 25, 20};
    ASSERT_EQ(CropCapture(first), 0);
    ExpectRegion(5, 4, 20, 16, Mode24Bit);
    const int32_t second[4] = {2, 3, 10, 8};
    ASSERT_EQ(CropCapture(second), 0);
    ExpectRegion(7, 7, 8, 5, Mode24Bit);
    // The grabbed image itself is untouched: the whole of it can still be had.
    EXPECT_EQ(SourceWidth(), 40);
    EXPECT_EQ(SourceHeight(), 30);
}

TEST_F(AdjustCaptureTest, ColourDepthKeepsTheRegion)
{
    const int32_t crop[4] = {5, 4, 25, 20};
    ASSERT_EQ(CropCapture(crop), 0);
    ASSERT_EQ(ChangeCaptureMode(Mode4Bit), 0);
    ExpectRegion(5, 4, 20, 16, Mode4Bit);
    EXPECT_EQ(ConvertedHeader().bits, 4);
}

TEST_F(AdjustCaptureTest, WholeImageCropIsRecognised)
{
    const int32_t whole[4] = {0, 0, 40, 30};
    const int32_t smaller[4] = {0, 0, 39, 30};
    const int32_t moved[4] = {1, 0, 40, 30};
    EXPECT_TRUE(CropIsWholeImage(whole, 40, 30));
    EXPECT_FALSE(CropIsWholeImage(smaller, 40, 30));
    EXPECT_FALSE(CropIsWholeImage(moved, 40, 30));
}

TEST_F(AdjustCaptureTest, FailedConversionKeepsThePreviousPicture)
{
    // The new image's pixel block (request 2) fails; the rebuild of the old one succeeds.
    AllocatorProbe::Reset(2);
    const int32_t crop[4] = {5, 4, 25, 20};
    EXPECT_EQ(CropCapture(crop), -2);
    ASSERT_TRUE(HasCapture());
    ExpectRegion(0, 0, 40, 30, Mode24Bit);

    AllocatorProbe::Reset(1);
    EXPECT_EQ(ChangeCaptureMode(Mode8Bit), -1);
    ASSERT_TRUE(HasCapture());
    ExpectRegion(0, 0, 40, 30, Mode24Bit);
}

TEST_F(AdjustCaptureTest, WithoutAConvertedImageCropDoesNothingAndDepthRebuilds)
{
    // Both the new conversion and the rebuild fail: no converted image is left.
    ObtainCaptureBlock = [](size_t) -> void* { return nullptr; };
    EXPECT_EQ(ChangeCaptureMode(Mode1Bit), -1);
    ObtainCaptureBlock = AllocatorProbe::Obtain;
    ASSERT_FALSE(HasCapture());
    EXPECT_EQ(ConvertedWidth(), 0);

    const int32_t crop[4] = {0, 0, 10, 10};
    AllocatorProbe::Reset();
    EXPECT_EQ(CropCapture(crop), 1);
    EXPECT_EQ(AllocatorProbe::requests, 0);
    // Choosing a depth again brings a picture back from the grab.
    EXPECT_EQ(ChangeCaptureMode(Mode8Bit), 0);
    ExpectRegion(0, 0, 40, 30, Mode8Bit);
}

TEST_F(AdjustCaptureTest, OkKeepsTheResultAndMarksTheCaptureUnsaved)
{
    const int32_t crop[4] = {5, 4, 25, 20};
    ASSERT_EQ(CropCapture(crop), 0);
    ASSERT_EQ(ChangeCaptureMode(Mode1Bit), 0);
    AllocatorProbe::Reset();
    SettleAdjustResult(1);
    EXPECT_EQ(AllocatorProbe::requests, 0);
    EXPECT_EQ(CaptureBuffer.CommittedLeft, 5);
    EXPECT_EQ(CaptureBuffer.CommittedTop, 4);
    EXPECT_EQ(CaptureBuffer.CommittedWidth, 20);
    EXPECT_EQ(CaptureBuffer.CommittedHeight, 16);
    EXPECT_EQ(CaptureBuffer.CommittedMode, Mode1Bit);
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 1);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 0);
    ExpectRegion(5, 4, 20, 16, Mode1Bit);
}

TEST_F(AdjustCaptureTest, CancelRestoresTheCommittedRegionAndModeOnlyWhenTheyDiffer)
{
    // Each change alone is undone.
    struct { int32_t crop[4]; int32_t mode; } cases[] = {
        {{0, 0, 40, 30}, Mode8Bit},
        {{1, 0, 40, 30}, Mode24Bit},
        {{0, 2, 40, 30}, Mode24Bit},
        {{0, 0, 39, 30}, Mode24Bit},
        {{0, 0, 40, 29}, Mode24Bit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        ASSERT_EQ(CropCapture(c.crop), 0);
        ASSERT_EQ(ChangeCaptureMode(c.mode), 0);
        SettleAdjustResult(2);
        ExpectRegion(0, 0, 40, 30, Mode24Bit);
        EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 0);
        EXPECT_EQ(CaptureBuffer.SequentialSaved, 1);
    }
    // Nothing changed: nothing is rebuilt.
    AllocatorProbe::Reset();
    SettleAdjustResult(2);
    EXPECT_EQ(AllocatorProbe::requests, 0);
    ExpectRegion(0, 0, 40, 30, Mode24Bit);
}

TEST_F(AdjustCaptureTest, EndingWithoutAConvertedImageRebuildsTheCommittedOne)
{
    ObtainCaptureBlock = [](size_t) -> void* { return nullptr; };
    const int32_t crop[4] = {5, 4, 25, 20};
    EXPECT_EQ(CropCapture(crop), -1);
    ObtainCaptureBlock = AllocatorProbe::Obtain;
    ASSERT_FALSE(HasCapture());
    // OK with nothing to keep commits nothing; the committed picture comes back.
    SettleAdjustResult(1);
    ExpectRegion(0, 0, 40, 30, Mode24Bit);
    EXPECT_EQ(CaptureBuffer.CommittedWidth, 40);
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 0);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 1);
}

}  // namespace
