// Bitmap file writer: file layout and sizes, resolution, replacing files, and every failing step.
#include "tests/host/core_file_fixture.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/bitmap_file.h"
#include "core/color_mode.h"

namespace {

// Checks WriteBitmapFile by reading back what it puts on disk. A test fills the source, has
// ConvertCapture build the info and pixel blocks in CaptureBuffer, writes them to a file and
// compares that file with the blocks. The monitor options in Settings determine the resolution
// fields, which the writer also leaves in the converted header. Failures are provoked through a
// missing folder or by swapping functions in FileLayer, and are judged by result code, recorded
// warning, remaining files and surviving capture. Conversion has to come before writing, since
// without a capture the writer returns 1 and creates nothing.
typedef FileWriterTest BitmapFileTest;

TEST_F(BitmapFileTest, SizesOffsetsAndContentPerMode)
{
    struct { int32_t width, height, mode; uint32_t fileSize, pixelOffset; } cases[] = {
        {1, 1, Mode24Bit, 58, 54},
        {640, 480, Mode8Bit, 308278, 1078},
        {33, 2, Mode1Bit, 78, 62},
        {3, 1, Mode4Bit, 122, 118},
        {5, 2, ModeGrayscale, 1094, 1078},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " " << ColorModeName(c.mode));
        StoreUniformSource(c.width, c.height, {200, 100, 50});
        ASSERT_EQ(ConvertCapture(0, 0, c.width, c.height, c.mode), 0);
        std::string path = PathOf("image.bmp");
        ASSERT_EQ(Reported(WriteBitmapFile(path.c_str())), 0);
        EXPECT_TRUE(RecordedWarnings().empty());

        std::vector<uint8_t> file = ReadWholeFile(path);
        ASSERT_EQ(file.size(), c.fileSize);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(GetLE32(&file[2]), c.fileSize);
        EXPECT_EQ(GetLE16(&file[6]), 0);
        EXPECT_EQ(GetLE16(&file[8]), 0);
        EXPECT_EQ(GetLE32(&file[10]), c.pixelOffset);
        // Header, table and pixels are the converted blocks as they are held in memory.
        uint32_t infoBytes = c.pixelOffset - FileHeaderSize;
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + FileHeaderSize, file.begin() + c.pixelOffset),
                  std::vector<uint8_t>(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedInfo + infoBytes));
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + c.pixelOffset, file.end()),
                  std::vector<uint8_t>(CaptureBuffer.ConvertedPixels,
                                       CaptureBuffer.ConvertedPixels + (c.fileSize - c.pixelOffset)));
    }
}

TEST_F(BitmapFileTest, ResolutionFromTheSelectedMonitorRow)
{
    struct { int32_t row; float customWidth, customHeight; int32_t horizontal, vertical; } cases[] = {
        {4, 32.0f, 24.0f, 3200, 3200},          // the 32 x 24 cm row
        {2, 32.0f, 24.0f, 3878, 3878},          // 26.4 x 19.8 cm: 3878.79 truncated
        {MonitorRowIgnore, 32.0f, 24.0f, 0, 0},
        {MonitorRowCustom, 20.48f, 15.36f, 5000, 5000},
        {MonitorRowCustom, 0.0f, -1.0f, 0, 0},  // a nonsense custom size must not divide into infinity
        {42, 32.0f, 24.0f, 0, 0},               // a row outside the table reads as "Ignore"
    };
    StoreUniformSource(2, 2, {0, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row);
        Settings.OptMon = c.row;
        Settings.OptMonW = c.customWidth;
        Settings.OptMonH = c.customHeight;
        ASSERT_EQ(ConvertCapture(0, 0, 2, 2, Mode24Bit), 0);
        std::string path = PathOf("resolution.bmp");
        ASSERT_EQ(Reported(WriteBitmapFile(path.c_str())), 0);
        std::vector<uint8_t> file = ReadWholeFile(path);
        ASSERT_EQ(file.size(), 70u);
        EXPECT_EQ(int32_t(GetLE32(&file[FileHeaderSize + InfoOffsetXPelsPerMeter])), c.horizontal);
        EXPECT_EQ(int32_t(GetLE32(&file[FileHeaderSize + InfoOffsetYPelsPerMeter])), c.vertical);
        // The values stay in the capture's header for later users.
        EXPECT_EQ(ConvertedHeader().xPelsPerMeter, c.horizontal);
        EXPECT_EQ(ConvertedHeader().yPelsPerMeter, c.vertical);
    }
}

TEST(Resolution, PixelsPerMetreTruncatesAndRefusesNonsense)
{
    // The result is pixels * 100 / centimetres, cut to a whole number: 100 / 3 gives 33. A huge
    // width such as 3e38 truncates to 0, while 1e-30 would give about 1e35, which no int32_t can
    // hold, and so is refused with 0.
    struct { int32_t pixels; float centimetres; int32_t result; } cases[] = {
        {1024, 32.0f, 3200}, {1024, 26.4f, 3878}, {768, 19.8f, 3878}, {1024, 3e38f, 0},
        {0, 32.0f, 0},       {1024, 0.0f, 0},     {1024, -5.0f, 0},   {1024, 1e-30f, 0},
        {1, 3.0f, 33},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelsPerMetre(c.pixels, c.centimetres), c.result) << c.pixels << " px / " << c.centimetres;
}

TEST_F(BitmapFileTest, WritingOverALongerFileReplacesItCompletely)
{
    std::string path = PathOf("replace.bmp");
    StoreUniformSource(640, 480, {1, 2, 3});
    ASSERT_EQ(ConvertCapture(0, 0, 640, 480, Mode8Bit), 0);
    ASSERT_EQ(Reported(WriteBitmapFile(path.c_str())), 0);
    ASSERT_EQ(ReadWholeFile(path).size(), 308278u);

    StoreUniformSource(1, 1, {9, 8, 7});
    ASSERT_EQ(ConvertCapture(0, 0, 1, 1, Mode24Bit), 0);
    ASSERT_EQ(Reported(WriteBitmapFile(path.c_str())), 0);
    std::vector<uint8_t> file = ReadWholeFile(path);
    ASSERT_EQ(file.size(), 58u);
    EXPECT_EQ(GetLE32(&file[2]), 58u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.end()), (std::vector<uint8_t>{7, 8, 9, 0}));
}

TEST_F(BitmapFileTest, MissingFolderFailsWithThePathAndTheReason)
{
    StoreUniformSource(1, 1, {0, 0, 0});
    ASSERT_EQ(ConvertCapture(0, 0, 1, 1, Mode24Bit), 0);
    std::string path = folder + "/no such folder/100% sure.bmp";
    EXPECT_EQ(Reported(WriteBitmapFile(path.c_str())), -2);
    EXPECT_EQ(RecordedWarnings(),
              (std::vector<std::string>{"Couldn't create file:\n" + path + "\n" + std::strerror(ENOENT) + "."}));
    EXPECT_TRUE(HasCapture());
}

// Wraps the real layer: the n-th write stores only `kept` bytes of its block and reports that,
// as a full disk does.
struct ShortWriteLayer {
    // Write is installed in FileLayer without an object, so its settings and its counter have to
    // be static.
    static int shortOn;
    static uint32_t kept;
    static int writes;
    static FileLayerRecord real;

    static uint32_t Write(OutputFile file, const void* bytes, uint32_t count)
    {
        ++writes;
        // The smaller of the two counts is taken so that a large `kept` cannot read past the end
        // of the block.
        if (writes == shortOn)
            return real.write(file, bytes, kept < count ? kept : count);
        return real.write(file, bytes, count);
    }
    // The shortened write itself succeeds in the real layer and leaves no error behind, so the
    // reason for the warning is supplied here.
    static uint32_t LastError() { return ENOSPC; }
};
int ShortWriteLayer::shortOn = 0;
uint32_t ShortWriteLayer::kept = 0;
int ShortWriteLayer::writes = 0;
FileLayerRecord ShortWriteLayer::real;

TEST_F(BitmapFileTest, EachShortWriteStepHasItsOwnResultAndTheOldFileStays)
{
    struct { int step; uint32_t kept; int32_t result; } cases[] = {
        {1, 13, -3},    // file header one byte short
        {1, 0, -3},     // a write that fails outright counts as short
        {2, 1063, -4},  // header and table one byte short
        {3, 19, -5},    // pixel rows one byte short
    };
    StoreUniformSource(5, 4, {10, 20, 30});
    ASSERT_EQ(ConvertCapture(0, 0, 5, 4, Mode8Bit), 0);
    std::string path = PathOf("short.bmp");
    const std::string old = "the picture saved before";
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " keeps " << c.kept);
        std::ofstream(path, std::ios::binary) << old;
        ClearRecordedWarnings();
        ShortWriteLayer::real = savedLayer;
        ShortWriteLayer::shortOn = c.step;
        ShortWriteLayer::kept = c.kept;
        ShortWriteLayer::writes = 0;
        FileLayer.write = ShortWriteLayer::Write;
        FileLayer.lastError = ShortWriteLayer::LastError;

        EXPECT_EQ(Reported(WriteBitmapFile(path.c_str())), c.result);
        EXPECT_EQ(RecordedWarnings(),
                  (std::vector<std::string>{"Write error!\n" + path + "\n" + std::strerror(ENOSPC) + "."}));
        EXPECT_EQ(ShortWriteLayer::writes, c.step) << "no write after the failing one";
        std::vector<uint8_t> kept = ReadWholeFile(path);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), old);
        EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"short.bmp"})) << "the temporary file is removed";
        EXPECT_TRUE(HasCapture());
    }
}

TEST_F(BitmapFileTest, NoCaptureWritesNothing)
{
    std::string path = PathOf("none.bmp");
    EXPECT_EQ(Reported(WriteBitmapFile(path.c_str())), 1);
    EXPECT_TRUE(RecordedWarnings().empty());
    struct stat info;
    EXPECT_NE(stat(path.c_str(), &info), 0);
}

}  // namespace
