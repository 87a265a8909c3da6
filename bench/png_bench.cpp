// PNG encoding of a 1920 x 1080 desktop-like capture in every mode, against libpng at level 6 with
// its adaptive filters (in this process, on the same rows) and ImageMagick's `convert in.bmp out.png`
// with its defaults, paired round by round in the same run.
//
//   pictrove_png_bench [--rounds N] [--levels] [--screenshot FILE]
//
// Each round times one EncodePng in this process (its bands on worker threads, as the program runs
// it), one on the calling thread alone, one libpng encoding into memory and one whole `convert`
// process; the table shows medians over the rounds, the file sizes, and the ratios the targets are
// about. --levels adds a table of every deflate level, which is how the encoder's level was chosen.
// --screenshot takes a real screenshot (any picture `convert` reads) and compares only the sizes of
// ours and ImageMagick's files of it in every mode.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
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

// Seconds of one whole process; negative when it failed.
double RunProcess(const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    double start = Now();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds = Now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double RunConvert(const std::string& in, const std::string& out)
{
    return RunProcess({"convert", in, out});
}

// The capture buffer's source image from a picture of blue, green, red, unused, top row first.
void StoreSource(const uint8_t* topDown, int32_t width, int32_t height)
{
    if (ObtainCaptureSource(width, height) != 0) {
        std::fprintf(stderr, "no memory for the source\n");
        std::exit(1);
    }
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(CaptureBuffer.SourcePixels + size_t(height - 1 - y) * width * 4, topDown + size_t(y) * width * 4,
                    size_t(width) * 4);
}

Converted Convert(int32_t mode, int32_t width, int32_t height, const std::string& folder, const std::string& tag)
{
    Converted c;
    c.mode = mode;
    if (ConvertCapture(0, 0, width, height, mode) != 0) {
        std::fprintf(stderr, "conversion failed\n");
        std::exit(1);
    }
    c.bitmap = folder + "/" + tag + "-" + std::to_string(mode) + ".bmp";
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

// ---- libpng, the yardstick ----------------------------------------------------------------

struct Memory {
    std::vector<uint8_t> bytes;
};

void WriteToMemory(png_structp png, png_bytep data, png_size_t length)
{
    Memory* memory = static_cast<Memory*>(png_get_io_ptr(png));
    memory->bytes.insert(memory->bytes.end(), data, data + length);
}

void FlushNothing(png_structp) {}

// One libpng encoding of the bitmap rows into memory, at level 6 with libpng's own filter choice
// (adaptive for grey and RGB rows, none for palette rows). libpng reads the rows in place: bottom-up
// row pointers and blue-green-red order (png_set_bgr), as ours does.
void WriteWithLibpng(const uint8_t* infoBlock, png_bytepp rows, Memory* memory)
{
    BitmapInfoHeader header = LoadInfoHeader(infoBlock);
    const uint8_t* table = infoBlock + InfoHeaderSize;
    bool grey = header.bits == 8;
    for (uint32_t i = 0; grey && i < 256; ++i)
        grey = table[i * 4] == i && table[i * 4 + 1] == i && table[i * 4 + 2] == i;
    int type = header.bits == 24 ? PNG_COLOR_TYPE_RGB : grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "libpng failed\n");
        std::exit(1);
    }
    png_set_write_fn(png, memory, WriteToMemory, FlushNothing);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, uint32_t(header.width), uint32_t(header.height), type == PNG_COLOR_TYPE_RGB ? 8 : header.bits,
                 type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        uint32_t entries = PaletteSize(header.bits) / 4;
        for (uint32_t i = 0; i < entries; ++i)
            palette[i] = png_color{table[i * 4 + 2], table[i * 4 + 1], table[i * 4]};
        png_set_PLTE(png, info, palette, int(entries));
    }
    if (header.xPelsPerMeter > 0 && header.yPelsPerMeter > 0)
        png_set_pHYs(png, info, uint32_t(header.xPelsPerMeter), uint32_t(header.yPelsPerMeter), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (type == PNG_COLOR_TYPE_RGB)
        png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

// Seconds of one libpng encoding, with its row pointers and output block, and the file's size.
double EncodeLibpng(const Converted& c, uint32_t* size)
{
    BitmapInfoHeader header = LoadInfoHeader(c.info.data());
    const uint32_t height = uint32_t(header.height), stride = RowStride(header.width, header.bits);
    double start = Now();
    Memory memory;
    memory.bytes.reserve(size_t(stride) * height / 4);
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(c.pixels.data() + size_t(height - 1 - y) * stride);
    WriteWithLibpng(c.info.data(), rows.data(), &memory);
    double seconds = Now() - start;
    *size = uint32_t(memory.bytes.size());
    return seconds;
}

// ---- The tables ----------------------------------------------------------------------------

void Compare(const Converted& c, int rounds, const std::string& folder)
{
    std::string ours = folder + "/ours-" + std::to_string(c.mode) + ".png";
    std::string theirs = folder + "/convert-" + std::to_string(c.mode) + ".png";
    uint32_t size = 0, libpngSize = 0;
    Encode(c, PngDeflateLevel, &size, ours);  // warm-up, and the file to look at
    EncodeLibpng(c, &libpngSize);
    if (RunConvert(c.bitmap, theirs) < 0) {
        std::fprintf(stderr, "convert failed on %s\n", c.bitmap.c_str());
        std::exit(1);
    }
    std::vector<double> encode, alone, libpng, convert, aloneRatio, convertRatio;
    TaskLayerRecord threads = TaskLayer;
    for (int i = 0; i < rounds; ++i) {
        double a = Encode(c, PngDeflateLevel, &size);
        TaskLayer.run = RunTasksInOrder;
        double one = Encode(c, PngDeflateLevel, &size);
        TaskLayer = threads;
        double l = EncodeLibpng(c, &libpngSize);
        double b = RunConvert(c.bitmap, theirs);
        encode.push_back(a);
        alone.push_back(one);
        libpng.push_back(l);
        convert.push_back(b);
        aloneRatio.push_back(one / l);
        convertRatio.push_back(a / b);
    }
    long theirSize = FileSize(theirs);
    std::printf("%-10s %8.1f %8.1f %8.1f %6.2f %10.1f %6.2f | %9u %9u %6.3f %9ld %6.3f\n", ColorModeName(c.mode),
                Median(encode) * 1000, Median(alone) * 1000, Median(libpng) * 1000, Median(aloneRatio),
                Median(convert) * 1000, Median(convertRatio), size, libpngSize, double(size) / double(libpngSize),
                theirSize, double(size) / double(theirSize));
}

void Levels(const Converted& c, int rounds)
{
    for (int32_t level = 1; level <= 9; ++level) {
        std::vector<double> times;
        uint32_t size = 0;
        for (int i = 0; i < rounds; ++i)
            times.push_back(Encode(c, level, &size));
        std::printf("%-10s %5d %9.1f %10u\n", ColorModeName(c.mode), int(level), Median(times) * 1000, size);
    }
}

// Sizes only, ours against ImageMagick's, of a real screenshot in every mode.
int Screenshot(const std::string& picture, const std::string& folder)
{
    std::string raw = folder + "/screenshot.bgra", dims = folder + "/screenshot.txt";
    if (RunProcess({"convert", picture, "-alpha", "off", "-depth", "8", "bgra:" + raw}) < 0 ||
        RunProcess({"sh", "-c", "identify -format '%w %h' \"$0\" > \"$1\"", picture, dims}) < 0) {
        std::fprintf(stderr, "convert cannot read %s\n", picture.c_str());
        return 1;
    }
    int width = 0, height = 0;
    FILE* d = std::fopen(dims.c_str(), "r");
    if (d == nullptr || std::fscanf(d, "%d %d", &width, &height) != 2 || width < 1 || height < 1) {
        std::fprintf(stderr, "no size for %s\n", picture.c_str());
        return 1;
    }
    std::fclose(d);
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    FILE* r = std::fopen(raw.c_str(), "rb");
    if (r == nullptr || std::fread(pixels.data(), 1, pixels.size(), r) != pixels.size()) {
        std::fprintf(stderr, "cannot read the pixels of %s\n", picture.c_str());
        return 1;
    }
    std::fclose(r);
    StoreSource(pixels.data(), width, height);
    std::printf("\nscreenshot %s, %d x %d: file sizes in bytes\n", picture.c_str(), width, height);
    std::printf("%-10s %10s %10s %10s %8s\n", "mode", "ours", "libpng 6", "convert", "ratio");
    int larger = 0;
    for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode) {
        Converted c = Convert(mode, width, height, folder, "screenshot");
        std::string theirs = folder + "/screenshot-convert-" + std::to_string(mode) + ".png";
        uint32_t size = 0, libpngSize = 0;
        Encode(c, PngDeflateLevel, &size, folder + "/screenshot-ours-" + std::to_string(mode) + ".png");
        EncodeLibpng(c, &libpngSize);
        if (RunConvert(c.bitmap, theirs) < 0) {
            std::fprintf(stderr, "convert failed on %s\n", c.bitmap.c_str());
            return 1;
        }
        long theirSize = FileSize(theirs);
        larger += long(size) > theirSize;
        std::printf("%-10s %10u %10u %10ld %8.3f\n", ColorModeName(mode), size, libpngSize, theirSize,
                    double(size) / double(theirSize));
    }
    ClearCapture();
    std::printf("target: every mode at most ImageMagick's size: %s\n", larger == 0 ? "met" : "MISSED");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 11;
    bool levels = false;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--levels") == 0)
            levels = true;
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--levels] [--screenshot FILE]\n", argv[0]);
            return 2;
        }
    }
    char pattern[] = "/tmp/pictrove-png-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    std::string folder = pattern;

    // The capture as a grab stores it, on a screen of 47.7 x 26.8 cm (about 4025 px/m at 1920 x 1080).
    BuildColorCubes();
    CaptureScreen = CaptureGeometry{{0, 0, 1920, 1080}, 0, 0};
    Settings.OptMon = MonitorRowCustom;
    Settings.OptMonW = 47.7f;
    Settings.OptMonH = 26.8f;
    if (!screenshot.empty())
        return Screenshot(screenshot, folder);

    const int32_t width = 1920, height = 1080;
    std::vector<uint8_t> topDown(size_t(width) * height * 4);
    PaintDesktopImage(topDown.data(), width, height);
    StoreSource(topDown.data(), width, height);
    std::vector<Converted> images;
    for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode)
        images.push_back(Convert(mode, width, height, folder, "desktop"));
    ClearCapture();

    std::printf("%d rounds, level %d; files in %s; times in ms, medians; ratios: medians of the per-round ratios\n\n",
                rounds, int(PngDeflateLevel), folder.c_str());
    std::printf("%-10s %8s %8s %8s %6s %10s %6s | %9s %9s %6s %9s %6s\n", "mode", "ours", "1 thread", "libpng6",
                "ratio", "convert", "ratio", "ours B", "libpng6 B", "ratio", "convert B", "ratio");
    for (const Converted& c : images)
        Compare(c, rounds, folder);
    std::printf("targets: one thread at most libpng 6's time, at no more than its size\n");
    if (levels) {
        std::printf("\n%-10s %5s %9s %10s\n", "mode", "level", "ms", "bytes");
        for (const Converted& c : images)
            Levels(c, std::max(3, rounds / 2));
    }
    return 0;
}
