// Fixture of the action tests: in-memory file layer, test captures, hook saving.
#include "tests/host/actions_fixture.h"

#include <cstring>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/color_cubes.h"
#include "core/resolution.h"
#include "core/warning_host.h"

std::map<std::string, std::vector<uint8_t>> MemoryFiles::Written;
std::set<std::string> MemoryFiles::Refused;

namespace {

struct OpenFile {
    std::string path;
};

OutputFile MemoryCreate(const char* path)
{
    if (MemoryFiles::Refused.count(path))
        return nullptr;
    MemoryFiles::Written[path].clear();
    return new OpenFile{path};
}

uint32_t MemoryWrite(OutputFile file, const void* bytes, uint32_t count)
{
    std::vector<uint8_t>& data = MemoryFiles::Written[static_cast<OpenFile*>(file)->path];
    const uint8_t* from = static_cast<const uint8_t*>(bytes);
    data.insert(data.end(), from, from + count);
    return count;
}

void MemoryClose(OutputFile file)
{
    delete static_cast<OpenFile*>(file);
}

}  // namespace

void MemoryFiles::Install()
{
    Written.clear();
    Refused.clear();
    FileLayer = {MemoryCreate, MemoryWrite, MemoryClose};
}

void StoreTestCapture(int32_t width, int32_t height, int32_t mode)
{
    ASSERT_EQ(ObtainCaptureSource(width, height), 0);
    for (int32_t i = 0; i < width * height; ++i) {
        uint8_t* at = CaptureBuffer.SourcePixels + i * 4;
        at[0] = static_cast<uint8_t>(i * 7);
        at[1] = static_cast<uint8_t>(i * 13);
        at[2] = static_cast<uint8_t>(i * 29);
        at[3] = 0;
    }
    ASSERT_EQ(ConvertCapture(0, 0, width, height, mode), 0);
    CaptureBuffer.SequentialSaved = 0;
}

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
    savedClipboard = ClipboardLayer;
    savedEditor = EditorLayer;
    savedLister = SeriesLister;
    savedDialog = RunSaveDialog;
    MemoryFiles::Install();
    ClearCapture();
    ClearRecordedWarnings();
    std::memset(SaveAsName, 0, sizeof SaveAsName);
    // 1024 x 768 on the 32 x 24 cm row: both resolutions 3200.
    ScreenWidth = 1024;
    ScreenHeight = 768;
    Settings.OptMon = 4;
}

void ActionTest::TearDown()
{
    ClearCapture();
    ClearRecordedWarnings();
    Settings = savedSettings;
    FileLayer = savedFiles;
    ClipboardLayer = savedClipboard;
    EditorLayer = savedEditor;
    SeriesLister = savedLister;
    RunSaveDialog = savedDialog;
    ScreenWidth = 0;
    ScreenHeight = 0;
}

std::vector<std::string> ActionTest::Warnings() const
{
    return RecordedWarnings();
}
