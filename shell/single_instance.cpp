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

// A stored handle counts only while it names a window carrying our tag: after a run that did
// not end in order, the handle may be dead or belong to some other program's window by now.
HWND RunningMainWindow(uint32_t stored)
{
    HWND window = (HWND)(UINT_PTR)stored;
    if (window != NULL && IsWindow(window) && GetWindowLongA(window, GWL_USERDATA) == InstanceTag)
        return window;
    return NULL;
}

// Its own show handling brings it to the front on the Actions page. A window that is already
// showing gets no show notification, so it is hidden first: otherwise it would stay behind other
// windows on whatever page it was left.
void ShowRunningInstance(HWND running)
{
    if (IsWindowVisible(running))
        ShowWindow(running, SW_HIDE);
    ShowWindow(running, SW_SHOWNORMAL);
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
    if (InstanceMutex == NULL) {
        // No mutex to be had (the name taken by another kind of object): the stored handle alone decides.
        HWND running = RunningMainWindow(ReadInstanceValue());
        if (running == NULL)
            return true;
        ShowRunningInstance(running);
        return false;
    }
    if (Owned(WaitForSingleObject(InstanceMutex, 0)))
        return true;

    // Another start holds it. Its window appears once its start-up is through; if it ends
    // meanwhile instead, the mutex comes free and this start takes over.
    DWORD started = GetTickCount();
    for (;;) {
        HWND running = RunningMainWindow(ReadInstanceValue());
        if (running != NULL) {
            ShowRunningInstance(running);
            break;
        }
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
