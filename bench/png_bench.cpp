// PNG encoding of a 1920 x 1080 desktop-like capture in "24 Bit" and "8 Bit", against ImageMagick's
// `convert in.bmp out.png` with its defaults, paired round by round in the same run.
//
//   pictrove_png_bench [--rounds N] [--levels]
//
// Each round times one EncodePng in this process (its bands on worker threads, as the program runs
// it), one on the calling thread alone, and one whole `convert` process; the table shows medians
// over the rounds, the file sizes, and the ratios the targets are about. --levels adds a table of
// every deflate level, which is how the encoder's level was chosen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>
#include <vector>

#include "bench/desktop_image.h"
#include "core/bitmap_file.h"
#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"
#include "core/png_encode.h"
#include "core/resolution.h"
#include "core/tasks.h"
#include "settings/settings.h"

extern char** environ;

namespace {

const int32_t Width = 1920;
const int32_t Height = 1080;

// A converted image kept apart from the capture buffer, and the bitmap file made of it.
struct Converted {
    int32_t mode;
    std::vector<uint8_t> info;
    std::vector<uint8_t> pixels;
    std::string bitmap;
};

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

long FileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? long(info.st_size) : -1;
}

// Seconds of one whole `convert <in> <out>` process; negative when it failed.
double RunConvert(const std::string& in, const std::string& out)
{
    const char* argv[] = {"convert", in.c_str(), out.c_str(), nullptr};
    double start = Now();
    pid_t pid;
    if (posix_spawnp(&pid, "convert", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds = Now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

Converted Convert(int32_t mode, const std::string& folder)
{
    Converted c;
    c.mode = mode;
    if (ConvertCapture(0, 0, Width, Height, mode) != 0) {
        std::fprintf(stderr, "conversion failed\n");
        std::exit(1);
    }
    c.bitmap = folder + "/desktop-" + std::to_string(ColorModeBits(mode)) + ".bmp";
    if (WriteBitmapFile(c.bitmap.c_str()).code != 0) {
        std::fprintf(stderr, "cannot write %s\n", c.bitmap.c_str());
        std::exit(1);
    }
    BitmapInfoHeader header = LoadInfoHeader(CaptureBuffer.ConvertedInfo);
    c.info.assign(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedInfo + InfoHeaderSize + PaletteSize(header.bits));
    c.pixels.assign(CaptureBuffer.ConvertedPixels, CaptureBuffer.ConvertedPixels + header.imageSize);
    return c;
}

// Seconds of one encoding and the file's size.
double Encode(const Converted& c, int32_t level, uint32_t* size, const std::string& keep = "")
{
    PngBlock png;
    double start = Now();
    if (EncodePngAtLevel(c.info.data(), c.pixels.data(), level, &png) != 0) {
        std::fprintf(stderr, "encoding failed\n");
        std::exit(1);
    }
    double seconds = Now() - start;
    *size = png.size;
    if (!keep.empty()) {
        FILE* out = std::fopen(keep.c_str(), "wb");
        if (out) {
            std::fwrite(png.bytes, 1, png.size, out);
            std::fclose(out);
        }
    }
    std::free(png.bytes);
    return seconds;
}

void Compare(const Converted& c, int rounds, const std::string& folder)
{
    std::string ours = folder + "/ours-" + std::to_string(ColorModeBits(c.mode)) + ".png";
    std::string theirs = folder + "/convert-" + std::to_string(ColorModeBits(c.mode)) + ".png";
    uint32_t size = 0;
    Encode(c, PngDeflateLevel, &size, ours);  // warm-up, and the file to look at
    if (RunConvert(c.bitmap, theirs) < 0) {
        std::fprintf(stderr, "convert failed on %s\n", c.bitmap.c_str());
        std::exit(1);
    }
    std::vector<double> encode, alone, convert, ratio;
    TaskLayerRecord threads = TaskLayer;
    for (int i = 0; i < rounds; ++i) {
        double a = Encode(c, PngDeflateLevel, &size);
        TaskLayer.run = RunTasksInOrder;
        alone.push_back(Encode(c, PngDeflateLevel, &size));
        TaskLayer = threads;
        double b = RunConvert(c.bitmap, theirs);
        encode.push_back(a);
        convert.push_back(b);
        ratio.push_back(a / b);
    }
    long theirSize = FileSize(theirs);
    std::printf("%-8s %9.1f %9.1f %11.1f %11.1f %11.2f %10u %10ld %10.3f\n", ColorModeName(c.mode),
                Median(encode) * 1000, *std::min_element(encode.begin(), encode.end()) * 1000,
                Median(alone) * 1000, Median(convert) * 1000, Median(ratio), size, theirSize,
                double(size) / double(theirSize));
}

void Levels(const Converted& c, int rounds)
{
    for (int32_t level = 1; level <= 9; ++level) {
        std::vector<double> times;
        uint32_t size = 0;
        for (int i = 0; i < rounds; ++i)
            times.push_back(Encode(c, level, &size));
        std::printf("%-8s %5d %9.1f %10u\n", ColorModeName(c.mode), int(level), Median(times) * 1000, size);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 11;
    bool levels = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--levels") == 0)
            levels = true;
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--levels]\n", argv[0]);
            return 2;
        }
    }
    char pattern[] = "/tmp/pictrove-png-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    std::string folder = pattern;

    // The capture as a grab stores it, on a 1920 x 1080 screen of 47.7 x 26.8 cm (about 4025 px/m).
    BuildColorCubes();
    if (ObtainCaptureSource(Width, Height) != 0)
        return 1;
    std::vector<uint8_t> topDown(size_t(Width) * Height * 4);
    PaintDesktopImage(topDown.data(), Width, Height);
    for (int32_t y = 0; y < Height; ++y)
        std::memcpy(CaptureBuffer.SourcePixels + size_t(Height - 1 - y) * Width * 4, &topDown[size_t(y) * Width * 4],
                    size_t(Width) * 4);
    CaptureScreen = CaptureGeometry{{0, 0, Width, Height}, 0, 0};
    Settings.OptMon = MonitorRowCustom;
    Settings.OptMonW = 47.7f;
    Settings.OptMonH = 26.8f;
    std::vector<Converted> images = {Convert(Mode24Bit, folder), Convert(Mode8Bit, folder)};
    ClearCapture();

    std::printf("%d rounds; files in %s\n\n", rounds, folder.c_str());
    std::printf("%-8s %9s %9s %11s %11s %11s %10s %10s %10s\n", "mode", "ours ms", "ours min", "one thread",
                "convert ms", "time ratio", "ours B", "convert B", "size ratio");
    for (const Converted& c : images)
        Compare(c, rounds, folder);
    if (levels) {
        std::printf("\n%-8s %5s %9s %10s\n", "mode", "level", "ms", "bytes");
        for (const Converted& c : images)
            Levels(c, std::max(3, rounds / 2));
    }
    return 0;
}
