// Bitmap and PNG files written through the Win32 file layer (PNG with the Windows build's zlib and threads): one
// file of each per colour mode for the Linux-side decode check, replacing an existing file, a missing folder,
// devices, a taken name and a kill mid-write.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/bitmap_file.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"
#include "core/file_io.h"
#include "core/file_io_names.h"
#include "core/png_encode.h"
#include "core/png_file.h"
#include "core/report.h"
#include "core/tasks.h"
#include "tests/wine/actions_support.h"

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

// What the user is told of a write, as the actions tell it: the writer shows nothing itself, the
// reporting place says what failed. Gives the writer's code.
int32_t Reported(const FileResult& result)
{
    EXPECT_TRUE(warnings.empty()) << "a writer shows nothing itself";
    ReportFileFailure(result);
    return result.code;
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
        ASSERT_EQ(Reported(WriteBitmapFile(bmp.c_str())), 0);
        EXPECT_EQ(SizeOf(bmp), f.size);
        std::string png = folder + "\\" + f.name + ".png";
        ASSERT_EQ(Reported(WritePngFile(png.c_str())), 0);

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
    ASSERT_EQ(Reported(WriteBitmapFile(path.c_str())), 0);
    ASSERT_EQ(SizeOf(path), DWORD(14 + 40 + 1024 + 24 * 3));
    ASSERT_EQ(ConvertCapture(0, 0, 1, 1, Mode24Bit), 0);
    ASSERT_EQ(Reported(WriteBitmapFile(path.c_str())), 0);
    EXPECT_EQ(SizeOf(path), 58u);
    DeleteFileA(path.c_str());
}

// The bands of a large PNG run on Win32 worker threads; the file must be the one a single thread makes.
TEST_F(BitmapFilesTest, PngBandsOnWorkerThreadsGiveTheSameFile)
{
    const int32_t width = 1500, height = 500;
    ASSERT_EQ(ObtainCaptureSource(width, height), 0);
    uint32_t noise = 1;
    for (int32_t i = 0; i < width * height; ++i) {
        noise = noise * 1103515245u + 12345u;
        uint8_t* p = CaptureBuffer.SourcePixels + i * 4;
        bool flat = (i % width) / 100 % 2 == 0;
        p[0] = flat ? 200 : uint8_t(noise >> 24);
        p[1] = flat ? uint8_t(i % width) : uint8_t(noise >> 16);
        p[2] = uint8_t(i / width);
        p[3] = 0;
    }
    ASSERT_EQ(ConvertCapture(0, 0, width, height, Mode24Bit), 0);
    std::vector<std::vector<uint8_t>> files;
    const TaskLayerRecord threads = TaskLayer;
    for (TaskLayerRecord layer : {threads, TaskLayerRecord{RunTasksInOrder}}) {
        TaskLayer = layer;
        PngBlock png;
        ASSERT_EQ(EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png), 0);
        files.emplace_back(png.bytes, png.bytes + png.size);
        std::free(png.bytes);
    }
    TaskLayer = threads;
    EXPECT_TRUE(files[0] == files[1]);
}

TEST_F(BitmapFilesTest, AMissingFolderIsReportedWithThePathAndTheReason)
{
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode24Bit), 0);
    std::string path = folder + "\\no such folder\\x.bmp";
    EXPECT_EQ(Reported(WriteBitmapFile(path.c_str())), -2);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Couldn't create file:\n" + path + "\n" +
                                                  wt::SystemText(ERROR_PATH_NOT_FOUND)}));
}

// A drive that cannot be written: the system's own reason, as creating any file there gives it.
TEST_F(BitmapFilesTest, AReadOnlyDriveIsReportedWithTheSystemsReason)
{
    const char* drive = std::getenv("PICTROVE_READONLY_DRIVE");
    ASSERT_NE(drive, nullptr) << "run by the harness with --readonly-drive";
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode24Bit), 0);
    const std::string probe = std::string(drive) + "\\probe";
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD reason = GetLastError();
    ASSERT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_NE(reason, DWORD(ERROR_FILE_NOT_FOUND));
    const std::string path = std::string(drive) + "\\x.bmp";
    EXPECT_EQ(Reported(WriteBitmapFile(path.c_str())), -2);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Couldn't create file:\n" + path + "\n" + wt::SystemText(reason)}));
}

// Files of the tests below stay inside this run's own prefix.
const std::string Own = "C:\\bitmap-files";

std::vector<std::string> NamesIn(const std::string& folder)
{
    return acttest::FilesIn(folder, "*");
}

// The file's bytes as text, "(missing)" when there is no such file.
std::string Contents(const std::string& path)
{
    if (!acttest::FileExists(path))
        return "(missing)";
    std::vector<uint8_t> data = acttest::ReadFile(path);
    return std::string(data.begin(), data.end());
}

class OwnFolderTest : public BitmapFilesTest {
protected:
    void SetUp() override
    {
        BitmapFilesTest::SetUp();
        Clean();
        CreateDirectoryA(Own.c_str(), NULL);
    }
    void TearDown() override
    {
        Clean();
        BitmapFilesTest::TearDown();
    }
    static void Clean()
    {
        for (const std::string& name : NamesIn(Own))
            DeleteFileA((Own + "\\" + name).c_str());
        RemoveDirectoryA(Own.c_str());
    }
};

TEST_F(OwnFolderTest, DevicesAreRefusedAndNothingIsWritten)
{
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode24Bit), 0);
    for (std::string path : {std::string("NUL"), Own + "\\NUL.BMP", std::string("AUX"), std::string("COM1"),
                             Own + "\\lpt1.bmp", std::string("\\\\.\\COM1")}) {
        SCOPED_TRACE(path);
        warnings.clear();
        EXPECT_EQ(Reported(WriteBitmapFile(path.c_str())), -2);
        EXPECT_EQ(warnings, (std::vector<std::string>{"Couldn't create file:\n" + path +
                                                      "\nThe name belongs to a device, not to a file on a disk."}));
    }
    EXPECT_TRUE(NamesIn(Own).empty());
}

TEST_F(OwnFolderTest, KeepingTheTargetNeverReplacesAFileOfThatName)
{
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode24Bit), 0);
    std::string path = Own + "\\shot0001.BMP";
    acttest::WriteFile(path, "another program's");
    EXPECT_EQ(Reported(WriteBitmapFile(path.c_str(), FileKeepTarget)), FileTargetTaken);
    EXPECT_EQ(Contents(path), "another program's");
    EXPECT_EQ(NamesIn(Own), (std::vector<std::string>{"shot0001.BMP"}));
    EXPECT_TRUE(warnings.empty());

    std::string fresh = Own + "\\shot0002.BMP";
    EXPECT_EQ(Reported(WriteBitmapFile(fresh.c_str(), FileKeepTarget)), 0);
    EXPECT_EQ(SizeOf(fresh), DWORD(14 + 40 + 64 * 3));
}

// A file another program holds open (an editor still on the last hand-off) cannot be replaced:
// the message says why, the file stays as it is, and the finished temporary file goes.
TEST_F(OwnFolderTest, AHeldTargetIsReportedAndKept)
{
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode24Bit), 0);
    std::string path = Own + "\\Pictrove.BMP";
    acttest::WriteFile(path, "held by an editor");
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Reported(WriteBitmapFile(path.c_str())), -2);
    CloseHandle(held);
    ASSERT_EQ(warnings.size(), 1u);
    // Windows says "sharing violation" here, Wine "access denied".
    EXPECT_TRUE(warnings[0] == "Couldn't create file:\n" + path + "\n" + wt::SystemText(ERROR_SHARING_VIOLATION) ||
                warnings[0] == "Couldn't create file:\n" + path + "\n" + wt::SystemText(ERROR_ACCESS_DENIED))
        << warnings[0];
    EXPECT_EQ(Contents(path), "held by an editor");
    EXPECT_EQ(NamesIn(Own), (std::vector<std::string>{"Pictrove.BMP"}));
}

// Starts the stand-in writer on path; event names the event it sets after its first block (it
// then holds for ever), "-" for a writer that goes to the end. Empty handles when it cannot start.
PROCESS_INFORMATION StartWriter(const std::string& path, const char* event, const char* rule = "replace")
{
    char self[MAX_PATH];
    GetModuleFileNameA(NULL, self, MAX_PATH);
    std::string writer = self;
    writer = writer.substr(0, writer.find_last_of('\\') + 1) + "core_writer.exe";
    std::string command = "\"" + writer + "\" \"" + path + "\" " + event + " " + rule;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    if (!CreateProcessA(writer.c_str(), &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &child))
        return PROCESS_INFORMATION();
    return child;
}

// Starts the writer of `path` and kills it once it has reached its first block (it signals the
// event there and waits); false when it did not start.
bool KillWriterAtItsFirstBlock(const std::string& path, const char* rule = "replace")
{
    HANDLE held = CreateEventA(NULL, TRUE, FALSE, "PictroveKillTestHeld");
    PROCESS_INFORMATION child = StartWriter(path, "PictroveKillTestHeld", rule);
    if (!child.hProcess) {
        CloseHandle(held);
        return false;
    }
    EXPECT_EQ(WaitForSingleObject(held, 20000), WAIT_OBJECT_0) << "the writer reached its first block";
    TerminateProcess(child.hProcess, 9);
    WaitForSingleObject(child.hProcess, 10000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    CloseHandle(held);
    return true;
}

// A process killed while it writes: the file of the target's name is exactly as before (or still
// absent), and only a temporary file, never a part of the new picture under that name, remains.
TEST_F(OwnFolderTest, AKillDuringTheWriteLeavesTheOldFileAlone)
{
    struct {
        const char* rule;
        const char* old;  // null: no file of that name before
    } const cases[] = {{"replace", "the picture saved before"}, {"replace", nullptr}, {"keep", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rule << (c.old ? " over an old file" : ""));
        std::string path = Own + "\\killed.BMP";
        DeleteFileA(path.c_str());
        if (c.old)
            acttest::WriteFile(path, c.old);
        ASSERT_TRUE(KillWriterAtItsFirstBlock(path, c.rule));

        EXPECT_EQ(Contents(path), c.old ? c.old : "(missing)");
        for (const std::string& name : NamesIn(Own)) {
            if (name == "killed.BMP")
                continue;
            // What the writer left: its temporary file, with the one block it wrote.
            EXPECT_EQ(name.substr(name.size() - 4), ".tmp") << name;
            EXPECT_EQ(Contents(Own + "\\" + name).size(), 14u) << name;
            DeleteFileA((Own + "\\" + name).c_str());
        }
    }
}

// A file marked read-only is not replaced: Windows refuses the move, Wine would not, the writer
// refuses it first. The file stays as it was, and nothing else is left.
TEST_F(OwnFolderTest, AReadOnlyFileIsRefusedWithItsReasonAndKept)
{
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode24Bit), 0);
    std::string path = Own + "\\kept.bmp";
    acttest::WriteFile(path, "kept by its owner");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Reported(WriteBitmapFile(path.c_str())), -2);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Couldn't create file:\n" + path + "\nThe file is read-only."}));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Contents(path), "kept by its owner");
    EXPECT_EQ(NamesIn(Own), (std::vector<std::string>{"kept.bmp"}));
}

// A folder longer than the system's own temporary names allow beside it (MAX_PATH - 14 on
// Windows; Wine does not enforce it): the temporary name is made to fit, within the 259
// characters where the target fits.
TEST_F(OwnFolderTest, AFolderNearTheLimitTakesItsTemporaryFileAndTheTarget)
{
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode24Bit), 0);
    const std::string deep = Own + "\\" + std::string(249 - Own.size() - 1, 'f');
    ASSERT_EQ(deep.size(), 249u);
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), NULL));
    char temp[FileTempNameSize] = "";
    OutputFile file = FileLayer.createTemp(deep.c_str(), temp, sizeof temp);
    ASSERT_NE(file, nullptr) << FileLayer.lastError();
    FileLayer.close(file);
    EXPECT_LE(std::string(temp).size(), 259u) << temp;
    EXPECT_EQ(std::string(temp).substr(0, deep.size() + 4), deep + "\\ptv") << temp;
    DeleteFileA(temp);

    const std::string target = deep + "\\x0001.BMP";
    ASSERT_EQ(target.size(), 259u);
    EXPECT_EQ(Reported(WriteBitmapFile(target.c_str())), 0);
    EXPECT_EQ(SizeOf(target), DWORD(14 + 40 + 64 * 3));
    EXPECT_EQ(NamesIn(deep), (std::vector<std::string>{"x0001.BMP"}));
    DeleteFileA(target.c_str());
    RemoveDirectoryA(deep.c_str());
}

// Temporary files of the program's own pattern that a cut-off save left go before the next save
// into their folder: those older than this process that no one holds open; nothing else.
TEST_F(OwnFolderTest, StaleTemporaryFilesOfOurOwnGoBeforeTheNextSave)
{
    ASSERT_EQ(ConvertCapture(0, 0, Width, Height, Mode24Bit), 0);
    struct Left {
        const char* name;
        int ageSeconds;   // negative: newer than now
        bool held;
        bool stays;
    } const files[] = {
        {"ptv1A2B.tmp", 3600, false, false},  // a cut-off save's, as every version names them
        {"ptv7.tmp", 3600, false, false},
        {"PTVBEEF.TMP", 3600, false, false},
        {"ptv0C0D.tmp", 3600, true, true},    // open: another save is still at work on it
        {"ptv0E0F.tmp", -3600, false, true},  // newer than this process
        {"notes.tmp", 3600, false, true},     // not of the pattern
        {"ptv12345.tmp", 3600, false, true},
        {"ptvXY.tmp", 3600, false, true},
    };
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    std::vector<HANDLE> held;
    std::vector<std::string> staying = {"shot.bmp"};
    for (const Left& f : files) {
        const std::string path = Own + "\\" + f.name;
        acttest::WriteFile(path, "part of a picture");
        ULARGE_INTEGER when;
        when.LowPart = now.dwLowDateTime;
        when.HighPart = now.dwHighDateTime;
        when.QuadPart -= static_cast<LONGLONG>(f.ageSeconds) * 10000000;
        FILETIME stamp = {when.LowPart, when.HighPart};
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << f.name;
        SetFileTime(file, NULL, NULL, &stamp);
        if (f.held)
            held.push_back(file);
        else
            CloseHandle(file);
        if (f.stays)
            staying.push_back(f.name);
    }
    EXPECT_EQ(Reported(WriteBitmapFile((Own + "\\shot.bmp").c_str())), 0);
    for (HANDLE file : held)
        CloseHandle(file);
    std::vector<std::string> left = NamesIn(Own);
    std::sort(staying.begin(), staying.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    std::sort(left.begin(), left.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(left, staying);
}

// A save cut off by a kill leaves its temporary file; the next start that saves into the folder
// takes it away (the same writer, started again and left to finish).
TEST_F(OwnFolderTest, AKilledSavesTemporaryFileGoesWithALaterStartsSave)
{
    std::string path = Own + "\\killed.BMP";
    ASSERT_TRUE(KillWriterAtItsFirstBlock(path));
    std::vector<std::string> left = NamesIn(Own);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(IsOwnTempName(left[0].c_str())) << left[0];

    // A later start (its own start after the temporary file's last write) writes to completion.
    Sleep(50);
    PROCESS_INFORMATION later = StartWriter(path, "-");
    ASSERT_TRUE(later.hProcess);
    EXPECT_EQ(WaitForSingleObject(later.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 12345;
    GetExitCodeProcess(later.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(later.hThread);
    CloseHandle(later.hProcess);
    EXPECT_EQ(NamesIn(Own), (std::vector<std::string>{"killed.BMP"}));
    EXPECT_EQ(SizeOf(path), DWORD(14 + 40 + 200 * 3 * 100));
}

}  // namespace
