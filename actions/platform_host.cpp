// Host stand-ins for the platform calls of the actions: no dialog, no clipboard, no folders, no programs.
#include "actions/clipboard_layer.h"
#include "actions/editor_layer.h"
#include "actions/folder_layer.h"
#include "actions/save_dialog.h"
#include "actions/series_listing.h"

// Each reports failure, as a machine without these facilities would; tests install fakes.
namespace {

bool NoDialog(char*, uint32_t, const SaveDialogStart&) { return false; }
void ListNothing(const char*, const char*, DirectoryVisitor, void*) {}
bool NoClipboard() { return false; }
void Nothing() {}
ClipboardBlock NoBlock(uint32_t) { return nullptr; }
uint8_t* NoBytes(ClipboardBlock) { return nullptr; }
void NoBlockAction(ClipboardBlock) {}
bool Refuse(ClipboardFormat, ClipboardBlock) { return false; }
bool NoFolder(char*, uint32_t) { return false; }
EditorPathKind NoPath(const char*) { return EditorPathMissing; }
bool NoStart(const char*, const char*) { return false; }
bool NotAFolder(const char*) { return false; }
uint32_t NoCode() { return 0; }

}  // namespace

bool (*RunSaveDialog)(char* name, uint32_t size, const SaveDialogStart& start) = NoDialog;
DirectoryLister SeriesLister = ListNothing;
ClipboardLayerRecord ClipboardLayer = {NoClipboard, Nothing, NoBlock, NoBytes, NoBlockAction, NoBlockAction, Refuse, Nothing};
EditorLayerRecord EditorLayer = {NoFolder, NoPath, NoStart, NoStart};
FolderLayerRecord FolderLayer = {NoFolder, NotAFolder, NotAFolder, NoCode};
