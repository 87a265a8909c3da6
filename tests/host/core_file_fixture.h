// Fixture of the file-writer tests: a scratch folder, the real file layer and settings restored, a known screen.
#ifndef PICTROVE_CORE_FILE_FIXTURE_H
#define PICTROVE_CORE_FILE_FIXTURE_H

#include "tests/host/core_fixture.h"

#include <fstream>
#include <string>

#include "core/file_io.h"
#include "core/file_io_write.h"
#include "core/report.h"
#include "core/resolution.h"
#include "settings/settings.h"

// What the user is told of a write, as the actions tell it: the writer itself shows nothing, its
// result goes to the reporting place. Gives the writer's code.
inline int32_t Reported(const FileResult& result)
{
    EXPECT_TRUE(RecordedWarnings().empty()) << "a writer shows nothing itself";
    ReportFileFailure(result);
    return result.code;
}

inline std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

inline std::string ReadWholeText(const std::string& path)
{
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// A 1024 x 768 screen on the "Ignore" row (no resolution) unless a test chooses another row.
class FileWriterTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        folder = scratch.path;
        saved = Settings;
        savedLayer = FileLayer;
        CaptureScreen = CaptureGeometry{{0, 0, 1024, 768}, 0, 0};
        Settings.OptMon = MonitorRowIgnore;
    }
    void TearDown() override
    {
        FileLayer = savedLayer;
        Settings = saved;
        CaptureScreen = CaptureGeometry{{0, 0, 0, 0}, 0, 0};
        CoreTest::TearDown();
    }
    std::string PathOf(const std::string& name) { return folder + "/" + name; }

    ScratchFolder scratch;
    std::string folder;
    SettingsRecord saved;
    FileLayerRecord savedLayer;
};

#endif
