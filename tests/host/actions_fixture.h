// Fixture of the action tests: a capture of a chosen size and mode, in-memory files, saved hooks and settings.
#ifndef PICTROVE_ACTIONS_FIXTURE_H
#define PICTROVE_ACTIONS_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actions/clipboard_layer.h"
#include "actions/editor_layer.h"
#include "actions/folder_layer.h"
#include "actions/save_dialog.h"
#include "actions/series_listing.h"
#include "core/file_io.h"
#include "core/report.h"
#include "settings/settings.h"

// Files the actions wrote, by path, temporary files while they are written included. No file
// can be given a name in Refused (the failure reads "Reason 5."); a name in Written is taken
// unless replaced (code 80, "Reason 80.").
struct MemoryFiles {
    static std::map<std::string, std::vector<uint8_t>> Written;
    static std::set<std::string> Refused;
    static const uint32_t RefusedCode = 5;
    static const uint32_t TakenCode = 80;
    static void Install();
};

// Folders for the saves: those in Existing and the folders above them are there (SetUp puts D:\\Shots, C:\\Tools and the
// Pictures folder in); a folder in Refused cannot be made (code 3, "Reason 3."); a name in
// MemoryFiles::Written is a file, which no folder can be made over (code 183). Made lists every
// folder made, in order; Pictures is what the layer names as the Pictures folder, "" for none.
struct MemoryFolders {
    static std::set<std::string> Existing;
    static std::set<std::string> Refused;
    static std::vector<std::string> Made;
    static std::string Pictures;
    static const uint32_t RefusedCode = 3;
    static const uint32_t FileThereCode = 183;
    static void Install();
};

// A capture whose source pixels follow a simple pattern, converted to `mode`.
void StoreTestCapture(int32_t width, int32_t height, int32_t mode);

// Header, colour table and pixels of the converted capture, as one byte string.
std::vector<uint8_t> ConvertedBytes();

class ActionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Every warning text shown since SetUp.
    std::vector<std::string> Warnings() const;

    SettingsRecord savedSettings;
    FileLayerRecord savedFiles;
    SystemErrorTextProc savedDescribe;
    ClipboardLayerRecord savedClipboard;
    EditorLayerRecord savedEditor;
    FolderLayerRecord savedFolders;
    DirectoryLister savedLister;
    bool (*savedDialog)(char*, uint32_t, const SaveDialogStart&);
};

#endif
