// Saving on a full drive through Pictrove.exe: Save As over an old file, the numbered save and the editor hand-off keep what was there and say why.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/wine/actions_support.h"

using namespace acttest;

namespace {

const std::string EditorFolder = "C:\\editor";
// What is left free on the drive: room for the temporary file to start, not for a whole capture.
const DWORD Room = 256 * 1024;

class FullDrive : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* letter = std::getenv("PICTROVE_TMPFS_DRIVE");
        ASSERT_NE(letter, nullptr) << "run by the harness with --tmpfs-drive (a small drive of this run's own)";
        drive = letter;
        Clean();
        char temp[MAX_PATH] = "";
        GetEnvironmentVariableA("TMP", temp, MAX_PATH);
        savedTmp = temp;
        editor = InstallEditor(EditorFolder);
        record = editor + ".txt";
    }
    void TearDown() override
    {
        wt::Close(&app);
        SetEnvironmentVariableA("TMP", savedTmp.c_str());
        Clean();
        RemoveTree(EditorFolder);
    }
    void Clean()
    {
        for (const char* folder : {"\\shots", "\\temp"})
            RemoveTree(drive + folder);
        for (const std::string& name : FilesIn(drive + "\\", "*"))
            DeleteFileA((drive + "\\" + name).c_str());
    }
    // Fills the drive with a file of its own, then gives back all but Room bytes.
    void Fill()
    {
        ULONGLONG free = 0;
        ASSERT_TRUE(wt::FillDrive(drive, Room, &free));
        ASSERT_LE(free, Room + 8192u) << "the drive is nearly full";
        ASSERT_GE(free, Room / 2);
    }
    void Free() { DeleteFileA((drive + "\\filler").c_str()); }
    // Whether the file still holds exactly `content` (a failure names its size, not its bytes).
    ::testing::AssertionResult Holds(const std::string& path, const std::string& content)
    {
        std::vector<uint8_t> data = ReadFile(path);
        if (std::string(data.begin(), data.end()) == content)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << " holds " << data.size() << " other bytes";
    }
    // The message shown once the Save As dialog (if any) has gone; "" when none came.
    std::string Message(HWND before = nullptr)
    {
        if (before)
            wt::WaitFor([&] { return !IsWindow(before); }, 10000);
        return TakeMessage(app);
    }

    std::string drive, savedTmp, editor, record;
    wt::App app;
};

TEST_F(FullDrive, SaveAsOverAnOldFileKeepsItAndSaysWhy)
{
    std::string old = drive + "\\old.BMP";
    std::string before(40000, 'o');
    WriteFile(old, before);
    Fill();
    Options options;
    options.defaultAction = 1;
    StartWith(options, &app);

    PressHotKey();
    HWND dialog = WaitSaveDialog(app);
    ASSERT_TRUE(dialog);
    TypeFileName(dialog, old);
    HWND prompt = WaitDialogOtherThan(app, dialog);
    ASSERT_TRUE(prompt && GetDlgItem(prompt, IDYES)) << "the overwrite question";
    PostMessageA(prompt, WM_COMMAND, IDYES, 0);
    EXPECT_EQ(Message(dialog), "Write error!\n" + old + "\n" + wt::SystemText(ERROR_DISK_FULL));
    EXPECT_TRUE(Holds(old, before));
    EXPECT_EQ(FilesIn(drive + "\\", "*"), (std::vector<std::string>{"filler", "old.BMP"}));
    EXPECT_TRUE(WaitMainVisible(app, true));
}

// The numbered save and the hand-off: the old file stays, nothing else is left, and once there is
// room again the same name is written, a number that the failure did not use up.
TEST_F(FullDrive, NumberedSaveAndHandOffKeepTheOldFileAndTryTheSameNameAgain)
{
    struct {
        DWORD action;
        const char* folder;
        const char* old;      // a file of the series, or the last hand-off's file
        const char* target;   // what the action writes
    } const cases[] = {
        {5, "\\shots", "\\shots\\shot0001.BMP", "\\shots\\shot0002.BMP"},
        {4, "\\temp", "\\temp\\Pictrove.BMP", "\\temp\\Pictrove.BMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        std::string folder = drive + c.folder, old = drive + c.old, target = drive + c.target;
        MakeFolder(folder);
        WriteFile(old, "the file from before");
        DeleteFileA(record.c_str());
        Fill();
        Options options;
        options.defaultAction = c.action;
        options.sequentialPath = drive + "\\shots\\shot.bmp";
        options.editorPath = editor;
        SetEnvironmentVariableA("TMP", (drive + "\\temp\\").c_str());
        StartWith(options, &app);

        PressHotKey();
        EXPECT_EQ(Message(), "Write error!\n" + target + "\n" + wt::SystemText(ERROR_DISK_FULL));
        EXPECT_TRUE(Holds(old, "the file from before"));
        EXPECT_EQ(FilesIn(folder, "*"), std::vector<std::string>{old.substr(folder.size() + 1)});
        EXPECT_FALSE(FileExists(record)) << "no editor is started on a file that was not written";
        ASSERT_TRUE(WaitMainVisible(app, true));

        Free();
        PressHotKey();
        ASSERT_TRUE(WaitMainVisible(app, false));
        // The file is read only once it is in place: an open handle would stop the move over it.
        ASSERT_TRUE(WaitFile(c.action == 4 ? record : target));
        Bitmap bitmap = DecodeBitmapFile(ReadFile(target));
        EXPECT_TRUE(bitmap.valid);
        EXPECT_EQ(bitmap.width, GetSystemMetrics(SM_CXSCREEN));
        wt::Close(&app);
        Clean();
    }
}

}  // namespace
