// Shared fixture of the core tests: a clean capture buffer, built cubes, and allocator and warning hooks.
#ifndef PICTROVE_CORE_FIXTURE_H
#define PICTROVE_CORE_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/report_host.h"

// Test allocator: records every request, fails the n-th one (1-based; 0 never), and fills each
// block with 0xAA so that bytes nobody writes are visible.
struct AllocatorProbe {
    static int failOn;
    static int requests;
    static std::vector<size_t> sizes;

    static void* Obtain(size_t bytes)
    {
        ++requests;
        sizes.push_back(bytes);
        if (requests == failOn)
            return nullptr;
        void* block = std::malloc(bytes);
        if (block != nullptr)
            std::memset(block, 0xAA, bytes);
        return block;
    }
    static void Reset(int failingRequest = 0)
    {
        failOn = failingRequest;
        requests = 0;
        sizes.clear();
    }
};

struct Pixel {
    uint8_t red, green, blue;
};

inline bool operator==(const Pixel& a, const Pixel& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << int(p.red) << ", " << int(p.green) << ", " << int(p.blue) << ")";
}

// Stores a source image given top row first (screen order); the buffer keeps it bottom-up.
inline void StoreSource(int32_t width, int32_t height, const std::vector<Pixel>& topDown)
{
    ASSERT_EQ(ObtainCaptureSource(width, height), 0);
    for (int32_t row = 0; row < height; ++row)
        for (int32_t x = 0; x < width; ++x) {
            const Pixel& p = topDown[static_cast<size_t>(row * width + x)];
            uint8_t* at = CaptureBuffer.SourcePixels + ((height - 1 - row) * width + x) * 4;
            at[0] = p.blue;
            at[1] = p.green;
            at[2] = p.red;
            at[3] = 0x5C;  // the unused byte: nothing may read it
        }
}

inline void StoreUniformSource(int32_t width, int32_t height, Pixel colour)
{
    StoreSource(width, height, std::vector<Pixel>(static_cast<size_t>(width * height), colour));
}

inline BitmapInfoHeader ConvertedHeader()
{
    return LoadInfoHeader(CaptureBuffer.ConvertedInfo);
}

// Palette entry i of the converted image as red, green, blue.
inline Pixel ConvertedPaletteEntry(int32_t i)
{
    const uint8_t* e = CaptureBuffer.ConvertedInfo + InfoHeaderSize + i * 4;
    return Pixel{e[2], e[1], e[0]};
}

// A fresh folder under /tmp for files a test writes; removed with everything in it.
struct ScratchFolder {
    std::string path;
    ScratchFolder()
    {
        char pattern[] = "/tmp/pictrove-core-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            path = pattern;
    }
    ~ScratchFolder();
};

// The names in a folder, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline ScratchFolder::~ScratchFolder()
{
    if (path.empty())
        return;
    for (const std::string& name : FilesIn(path)) {
        std::string file = path + "/" + name;
        if (unlink(file.c_str()) != 0)
            rmdir(file.c_str());
    }
    rmdir(path.c_str());
}

class CoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildColorCubes(); }

    void SetUp() override
    {
        ClearCapture();
        CaptureBuffer.SequentialSaved = 1;
        ClearRecordedWarnings();
        AllocatorProbe::Reset();
        ObtainCaptureBlock = AllocatorProbe::Obtain;
    }
    void TearDown() override
    {
        ObtainCaptureBlock = DefaultObtainCaptureBlock;
        ClearCapture();
        ClearRecordedWarnings();
    }
};

#endif
