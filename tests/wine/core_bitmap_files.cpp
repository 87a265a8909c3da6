// Bitmap files written through the Win32 file layer: one file per colour mode for the Linux-side decode
// check, plus replacing an existing file and a missing folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"
#include "shell/warning.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Source colours and what each mode turns them into, as a viewer shows them.
struct ColourRow {
    Rgb source;
    uint8_t grey;
    bool white;
    Rgb four;
    Rgb eight;
};

const ColourRow colours[10] = {
    {{0, 0, 0},       0,   false, {0, 0, 0},       {17, 17, 17}},
    {{255, 255, 255}, 255, true,  {255, 255, 255}, {255, 255, 255}},
    {{128, 128, 128}, 128, true,  {128, 128, 128}, {150, 150, 150}},
    {{127, 127, 127}, 127, false, {128, 128, 128}, {128, 128, 128}},
    {{192, 192, 192}, 192, true,  {192, 192, 192}, {204, 204, 204}},
    {{255, 0, 0},     63,  false, {255, 0, 0},     {255, 0, 0}},
    {{0, 0, 64},      8,   false, {0, 0, 0},       {0, 0, 102}},
    {{0, 0, 96},      12,  false, {0, 0, 128},     {0, 0, 102}},
    {{64, 64, 64},    64,  false, {0, 0, 0},       {77, 77, 77}},
    {{200, 100, 50},  118, false, {128, 128, 0},   {204, 102, 51}},
};

// 21 pixels wide (a block of 16 plus an odd tail), 3 rows; colour index (x + 3y) % 10, y from the top.
const int32_t Width = 21;
const int32_t Height = 3;

int ColourAt(int32_t x, int32_t y)
{
    return (x + 3 * y) % 10;
}

Rgb Expected(int mode, const ColourRow& c)
{
    switch (mode) {
    case ModeGrayscale: return {c.grey, c.grey, c.grey};
    case Mode1Bit: return c.white ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    case Mode4Bit: return c.four;
    case Mode8Bit: return c.eight;
    default: return c.source;
    }
}

std::vector<std::string> warnings;
void RecordWarning(const char* text)
{
    warnings.push_back(text);
}

class BitmapFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildColorCubes(); }
    void SetUp() override
    {
        // No message box may block the run.
        WarningSink = RecordWarning;
        warnings.clear();
        const char* dir = std::getenv("PICTROVE_CORE_BMP_DIR");
        ASSERT_NE(dir, nullptr) << "PICTROVE_CORE_BMP_DIR names the output folder";
        folder = dir;
        CreateDirectoryA(folder.c_str(), NULL);
        StoreSource();
    }
    void TearDown() override { ClearCapture(); }

    static void StoreSource()
    {
        ASSERT_EQ(ObtainCaptureSource(Width, Height), 0);
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x) {
                const Rgb& s = colours[ColourAt(x, y)].source;
                uint8_t* p = CaptureBuffer.SourcePixels + ((Height - 1 - y) * Width + x) * 4;
                p[0] = s.b;
                p[1] = s.g;
                p[2] = s.r;
                p[3] = 0;
            }
    }

    static DWORD SizeOf(const std::string& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
            return 0xFFFFFFFF;
        return data.nFileSizeLow;
    }

    std::string folder;
};

TEST_F(BitmapFilesTest, EveryModeWritesAFileAndItsExpectedPixels)
{
    const struct { int mode; const char* name; DWORD size; } files[] = {
        {ModeGrayscale, "grey", 14 + 40 + 1024 + 24 * 3},
        {Mode1Bit, "1bit", 14 + 40 + 8 + 4 * 3},
        {Mode4Bit, "4bit", 14 + 40 + 64 + 12 * 3},
        {Mode8Bit, "8bit", 14 + 40 + 1024 + 24 * 3},
        {Mode24Bit, "24bit", 14 + 40 + 64 * 3},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(ConvertCapture(0, 0, Width, Height, f.mode), 0);
        std::string bmp = folder + "\\" + f.name + ".bmp";
        ASSERT_EQ(WriteBitmapFile(bmp.c_str()), 0);
        EXPECT_EQ(SizeOf(bmp), f.size);

        // What the Linux side compares ImageMagick's decoding with: RGB bytes, top row first.
        std::string expected = folder + "\\" + f.name + ".rgb";
        FILE* out = std::fopen(expected.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x) {
                Rgb e = Expected(f.mode, colours[ColourAt(x, y)]);
                std::fputc(e.r, out);
                std::fputc(e.g, out);
                std::fputc(e.b, out);
            }
        std::fclose(out);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BitmapFilesTest, AnExistingLongerFileIsReplacedCompletely)
{
    std::string path = folder + "\\replace.bmp";
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode8Bit), 0);
    ASSERT_EQ(WriteBitmapFile(path.c_str()), 0);
    ASSERT_EQ(SizeOf(path), DWORD(14 + 40 + 1024 + 24 * 3));
    ASSERT_EQ(ConvertCapture(0, 0, 1, 1, Mode24Bit), 0);
    ASSERT_EQ(WriteBitmapFile(path.c_str()), 0);
    EXPECT_EQ(SizeOf(path), 58u);
    DeleteFileA(path.c_str());
}

TEST_F(BitmapFilesTest, AMissingFolderIsReportedWithThePath)
{
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode24Bit), 0);
    std::string path = folder + "\\no such folder\\x.bmp";
    EXPECT_EQ(WriteBitmapFile(path.c_str()), -2);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Couldn't create file:\n" + path}));
}

}  // namespace
