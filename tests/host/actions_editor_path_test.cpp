// The editor's temporary file path.
#include "actions/editor_path.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Checks how the editor's temporary path is put together from a folder and a file name chosen by
// the save format, and that a missing folder or a buffer one byte too small is refused.
TEST(EditorTempPath, FolderPlusFixedName)
{
    struct {
        const char* folder;
        size_t size;
        bool ok;
        const char* path;
    } const cases[] = {
        {"C:\\windows\\temp\\", 260, true, "C:\\windows\\temp\\Pictrove.BMP"},
        {"C:\\Temp", 260, true, "C:\\Temp\\Pictrove.BMP"},
        {"", 260, false, ""},
        // "C:\T\Pictrove.BMP" is 17 characters: 18 bytes fit, 17 do not.
        {"C:\\T\\", 18, true, "C:\\T\\Pictrove.BMP"},
        {"C:\\T\\", 17, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folder << " in " << c.size);
        char out[260];
        // Filled with x so that the empty string expected after a refusal must have been written
        // by the call.
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(ComposeEditorTempPath(c.folder, "Pictrove.BMP", out, c.size), c.ok);
        EXPECT_STREQ(out, c.path);
    }
}

TEST(EditorTempPath, TheNameFollowsTheFileType)
{
    EXPECT_STREQ(EditorTempName(SaveFormatPng), "Pictrove.png");
    EXPECT_STREQ(EditorTempName(SaveFormatBitmap), "Pictrove.BMP");
    // A value such as -4, which is not the PNG format, gets the bitmap name.
    EXPECT_STREQ(EditorTempName(-4), "Pictrove.BMP");
    char out[260];
    ASSERT_TRUE(ComposeEditorTempPath("C:\\Temp\\", EditorTempName(SaveFormatPng), out, sizeof out));
    EXPECT_STREQ(out, "C:\\Temp\\Pictrove.png");
}
