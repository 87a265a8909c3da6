// Fixture of the action tests: in-memory file layer, test captures, hook saving.
#include "tests/host/actions_fixture.h"

#include <cstdio>
#include <cstring>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/report_host.h"
#include "core/resolution.h"

// Replaces the file, folder and error-text calls with versions that work on static maps and sets,
// so tests can read back what was written and script failures. A file starts as a temporary entry
// in MemoryFiles::Written, which MemoryMove renames; the folder calls look into the same map,
// since a file blocks a folder of its name. ActionTest::SetUp saves the hooks and settings before
// installing these, and TearDown puts them back. StoreTestCapture makes the picture, and
// ConvertedBytes gives the bytes to compare files with.
std::map<std::string, std::vector<uint8_t>> MemoryFiles::Written;
std::set<std::string> MemoryFiles::Refused;
std::set<std::string> MemoryFolders::Existing;
std::set<std::string> MemoryFolders::Refused;
std::vector<std::string> MemoryFolders::Made;
std::string MemoryFolders::Pictures;

namespace {

// The object behind an OutputFile. It carries just the path, by which each write finds its entry
// in Written; MemoryCreateTemp allocates it and MemoryClose deletes it.
struct OpenFile {
    std::string path;
};

uint32_t LastFailure = 0;
int TempCount = 0;

OutputFile MemoryCreateTemp(const char* folder, char* temp, uint32_t size)
{
    std::snprintf(temp, size, "%s\\ptv%d.tmp", folder, ++TempCount);
    // Makes the entry before the first write, so a temporary file left behind shows up when a test
    // counts the files.
    MemoryFiles::Written[temp].clear();
    return new OpenFile{temp};
}

bool OnDisk(OutputFile)
{
    return true;
}

uint32_t MemoryWrite(OutputFile file, const void* bytes, uint32_t count)
{
    std::vector<uint8_t>& data = MemoryFiles::Written[static_cast<OpenFile*>(file)->path];
    const uint8_t* from = static_cast<const uint8_t*>(bytes);
    // Successive writes append, so a file may arrive in several pieces.
    data.insert(data.end(), from, from + count);
    return count;
}

bool Flushed(OutputFile)
{
    return true;
}

void MemoryClose(OutputFile file)
{
    delete static_cast<OpenFile*>(file);
}

// A refused name cannot be given to a file; a taken one only when replacing.
bool MemoryMove(const char* from, const char* to, bool replace)
{
    // Asked before the name is looked up as taken, so a name in both sets fails with code 5, not
    // 80.
    if (MemoryFiles::Refused.count(to)) {
        LastFailure = MemoryFiles::RefusedCode;
        return false;
    }
    if (!replace && MemoryFiles::Written.count(to)) {
        LastFailure = MemoryFiles::TakenCode;
        return false;
    }
    MemoryFiles::Written[to] = MemoryFiles::Written[from];
    MemoryFiles::Written.erase(from);
    return true;
}

void MemoryRemove(const char* path)
{
    MemoryFiles::Written.erase(path);
}

uint32_t MemoryLastError()
{
    return LastFailure;
}

bool IsTaken(uint32_t code)
{
    return code == MemoryFiles::TakenCode;
}

bool NotReadOnly(const char*)
{
    return false;
}

void Describe(uint32_t code, char* text, uint32_t size)
{
    std::snprintf(text, size, "Reason %u.", static_cast<unsigned>(code));
}

// The return value, not the text, tells whether there is a Pictures folder; an empty name is
// copied out as well.
bool MemoryPictures(char* folder, uint32_t size)
{
    std::snprintf(folder, size, "%s", MemoryFolders::Pictures.c_str());
    return !MemoryFolders::Pictures.empty();
}

// A folder is there when it is listed, or when a listed one lies inside it.
bool MemoryIsFolder(const char* path)
{
    std::string inside = std::string(path) + "\\";
    for (const std::string& folder : MemoryFolders::Existing)
        if (folder == path || folder.compare(0, inside.size(), inside) == 0)
            return true;
    return false;
}

uint32_t FolderFailure = 0;

bool MemoryCreateFolder(const char* path)
{
    // The parent is not checked here, so a wrong order of creation shows in Made rather than as a
    // failure.
    if (MemoryFolders::Refused.count(path) || MemoryFiles::Written.count(path)) {
        FolderFailure = MemoryFolders::Refused.count(path) ? MemoryFolders::RefusedCode : MemoryFolders::FileThereCode;
        return false;
    }
    MemoryFolders::Existing.insert(path);
    MemoryFolders::Made.push_back(path);
    return true;
}

uint32_t MemoryFolderFailure()
{
    return FolderFailure;
}

}  // namespace

void MemoryFolders::Install()
{
    Existing = {"D:\\Shots", "C:\\Tools", "C:\\Users\\u\\Pictures"};
    Refused.clear();
    Made.clear();
    Pictures = "C:\\Users\\u\\Pictures";
    FolderFailure = 0;
    FolderLayer = {MemoryPictures, MemoryIsFolder, MemoryCreateFolder, MemoryFolderFailure};
}

void MemoryFiles::Install()
{
    Written.clear();
    Refused.clear();
    TempCount = 0;
    LastFailure = 0;
    FileLayer = {MemoryCreateTemp, OnDisk, MemoryWrite, Flushed, MemoryClose,
                 MemoryMove, MemoryRemove, MemoryLastError, IsTaken, NotReadOnly};
    DescribeSystemError = Describe;
}

void StoreTestCapture(int32_t width, int32_t height, int32_t mode)
{
    // A failing ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(ObtainCaptureSource(width, height), 0);
    for (int32_t i = 0; i < width * height; ++i) {
        uint8_t* at = CaptureBuffer.SourcePixels + i * 4;
        // The factors make the three channels differ, and the cast wraps at 256: pixel 37 gets 37
        // * 7 = 259, stored as 3.
        at[0] = static_cast<uint8_t>(i * 7);
        at[1] = static_cast<uint8_t>(i * 13);
        at[2] = static_cast<uint8_t>(i * 29);
        at[3] = 0;
    }
    ASSERT_EQ(ConvertCapture(0, 0, width, height, mode), 0);
    CaptureBuffer.SequentialSaved = 0;
}

// Sizes come from the header itself: 10 x 10 at 24 bits gives 40 bytes of header, no palette and
// 10 rows of 32 bytes, 360 in all.
std::vector<uint8_t> ConvertedBytes()
{
    BitmapInfoHeader header = LoadInfoHeader(CaptureBuffer.ConvertedInfo);
    size_t head = InfoHeaderSize + PaletteSize(header.bits);
    size_t image = static_cast<size_t>(RowStride(header.width, header.bits)) * static_cast<size_t>(header.height);
    std::vector<uint8_t> bytes(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedInfo + head);
    bytes.insert(bytes.end(), CaptureBuffer.ConvertedPixels, CaptureBuffer.ConvertedPixels + image);
    return bytes;
}

void ActionTest::SetUpTestSuite()
{
    BuildColorCubes();
}

void ActionTest::SetUp()
{
    savedSettings = Settings;
    savedFiles = FileLayer;
    savedDescribe = DescribeSystemError;
    savedClipboard = ClipboardLayer;
    savedEditor = EditorLayer;
    savedFolders = FolderLayer;
    savedLister = SeriesLister;
    savedDialog = RunSaveDialog;
    MemoryFiles::Install();
    MemoryFolders::Install();
    ClearCapture();
    ClearRecordedWarnings();
    std::memset(SaveAsName, 0, sizeof SaveAsName);
    // 1024 x 768 on the 32 x 24 cm row: both resolutions 3200.
    CaptureScreen = CaptureGeometry{{0, 0, 1024, 768}, 0, 0};
    Settings.OptMon = 4;
}

void ActionTest::TearDown()
{
    ClearCapture();
    ClearRecordedWarnings();
    Settings = savedSettings;
    FileLayer = savedFiles;
    DescribeSystemError = savedDescribe;
    ClipboardLayer = savedClipboard;
    EditorLayer = savedEditor;
    FolderLayer = savedFolders;
    SeriesLister = savedLister;
    RunSaveDialog = savedDialog;
    CaptureScreen = CaptureGeometry{{0, 0, 0, 0}, 0, 0};
}

std::vector<std::string> ActionTest::Warnings() const
{
    return RecordedWarnings();
}
