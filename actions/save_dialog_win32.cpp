// The save-file dialog of Save As: bitmap and PNG filters, overwrite prompt, owned by the main window.
#include "actions/save_dialog.h"

#include "actions/own_dialogs.h"
#include "actions/shell_link.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>

namespace {

bool RunSaveFileDialog(char* name, uint32_t size, const SaveDialogStart& start)
{
    // The dialog works on a copy: a cancelled or failed dialog must not change the proposal.
    char chosen[SaveAsNameSize];
    if (size > sizeof chosen)
        size = sizeof chosen;
    std::memcpy(chosen, name, size);
    chosen[size - 1] = '\0';

    OPENFILENAMEA dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = ShellLink.mainWindow();
    // The dialog appends the chosen filter's extension to a name typed without one, and the default
    // extension when "All Files" is chosen.
    dialog.lpstrFilter = "Bitmap Files (.BMP)\0*.BMP\0PNG Files (.PNG)\0*.PNG\0All Files (*.*)\0*.*\0";
    dialog.nFilterIndex = start.png ? 2 : 1;
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = size;
    // Used where the proposed name has no folder: the first time, and never over the user's last choice.
    dialog.lpstrInitialDir = start.folder[0] != '\0' ? start.folder : NULL;
    dialog.lpstrDefExt = start.png ? "png" : "BMP";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER;
    OwnDialogOpened();
    const bool chosenOne = GetSaveFileNameA(&dialog) != FALSE;
    OwnDialogClosed();
    if (!chosenOne)
        return false;
    std::memcpy(name, chosen, size);
    return true;
}

}  // namespace

bool (*RunSaveDialog)(char* name, uint32_t size, const SaveDialogStart& start) = RunSaveFileDialog;
