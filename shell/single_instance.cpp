// The single-instance rule: a named mutex per user taken before anything else, and the later start showing the first one's window.
#include "shell/single_instance.h"

#include <windows.h>
#include <stdio.h>

#include "settings/settings.h"
#include "shell/app.h"

namespace {

HANDLE InstanceMutex = NULL;

// How long a later start waits for the first one's main window: its start-up takes well under a
// second, but twenty starts at once share the processor.
const DWORD WindowWaitMs = 15000;
const DWORD PollMs = 50;

// Per user: another account's instance in the same session is none of ours. No backslash, which
// older systems refuse in object names.
void FormMutexName(char* name, size_t size)
{
    char user[257] = "";
    DWORD length = sizeof user;
    if (!GetUserNameA(user, &length))
        user[0] = '\0';
    snprintf(name, size, "Pictrove.Instance.%s", user);
}

// A handle counts only while it names a window carrying our tag: after a run that did not end
// in order, the stored handle may be dead or belong to some other program's window by now.
bool IsOurMainWindow(HWND window)
{
    return window != NULL && IsWindow(window) && GetWindowLongA(window, GWL_USERDATA) == InstanceTag;
}

BOOL CALLBACK NoteTaggedWindow(HWND window, LPARAM found)
{
    char caption[16] = "";
    GetWindowTextA(window, caption, sizeof caption);
    if (!IsOurMainWindow(window) || lstrcmpA(caption, "Pictrove") != 0)
        return TRUE;
    *(HWND*)found = window;
    return FALSE;
}

// The running instance's main window: the one the registry names, or, while another start holds
// the mutex, the tagged one among the top-level windows (a settings key that nobody may write
// never received its handle).
HWND RunningMainWindow(bool mutexHeldElsewhere)
{
    HWND window = (HWND)(UINT_PTR)ReadInstanceValue();
    if (IsOurMainWindow(window))
        return window;
    window = NULL;
    if (mutexHeldElsewhere)
        EnumWindows(NoteTaggedWindow, (LPARAM)&window);
    return window;
}

// Its own show handling brings it to the front on the Actions page. A window that is already
// showing gets no show notification, so it is hidden first; otherwise it would stay behind other
// windows on whatever page it was left.
bool ShowRunningInstance(bool mutexHeldElsewhere)
{
    HWND window = RunningMainWindow(mutexHeldElsewhere);
    if (window == NULL)
        return false;
    if (IsWindowVisible(window))
        ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOWNORMAL);
    return true;
}

bool Owned(DWORD wait)
{
    return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;   // abandoned: a killed instance
}

}  // namespace

bool BecomeTheInstance()
{
    char name[300];
    FormMutexName(name, sizeof name);
    InstanceMutex = CreateMutexA(NULL, FALSE, name);
    // Without a mutex (its name taken by another kind of object), the stored handle alone decides;
    // with it, the stored handle still tells an instance of an earlier build, which took none.
    if (InstanceMutex == NULL || Owned(WaitForSingleObject(InstanceMutex, 0))) {
        if (!ShowRunningInstance(false))
            return true;
        LeaveTheInstance();
        return false;
    }

    // Another start holds it. Its window appears once its start-up is through; if it ends
    // meanwhile instead, the mutex comes free and this start takes over.
    DWORD started = GetTickCount();
    while (!ShowRunningInstance(true)) {
        if (GetTickCount() - started >= WindowWaitMs)
            break;   // a start-up held up (by a message box, say): it will show itself
        if (Owned(WaitForSingleObject(InstanceMutex, PollMs)))
            return true;
    }
    CloseHandle(InstanceMutex);
    InstanceMutex = NULL;
    return false;
}

void LeaveTheInstance()
{
    if (InstanceMutex == NULL)
        return;
    ReleaseMutex(InstanceMutex);
    CloseHandle(InstanceMutex);
    InstanceMutex = NULL;
}
