// The single-instance rule: a named mutex per user taken before anything else, and the later start showing the first one's window.
#include "shell/single_instance.h"

#include <windows.h>
#include <stdio.h>

#include "settings/settings.h"
#include "shell/app.h"
#include "core/report.h"

namespace {

HANDLE InstanceMutex = NULL;

// How long a later start waits for the first one's main window: its start-up takes well under a
// second, but twenty starts at once share the processor.
const DWORD WindowWaitMs = 15000;
// A holder of the mutex that has shown no "Pictrove" dialog at all by then is not a start of ours
// (ours creates its main window within a second of taking the mutex) but some other program.
const DWORD ForeignHolderMs = 4000;
const DWORD PollMs = 50;

// Any program may create an object of the per-user name first, of any kind, or hold a mutex of
// that name for ever. Every start then moves on to the same next name, so the rule still holds.
const int NameCount = 4;
// "Pictrove.Instance.", the user's name (256 characters, in UTF-8) and a number.
enum { MutexNameSize = 3 * 256 + 64 };
// The first name found taken, for the message once the main window is up; "" when none was.
char TakenName[MutexNameSize] = "";

// Per user: another account's instance in the same session is none of ours. No backslash, which
// older systems refuse in object names. The first name is the one every build has used.
void FormMutexName(char* name, size_t size, int attempt)
{
    char user[3 * 256 + 1] = "";   // 256 characters in UTF-8
    DWORD length = sizeof user;
    if (!GetUserNameA(user, &length))
        user[0] = '\0';
    if (attempt == 0)
        snprintf(name, size, "Pictrove.Instance.%s", user);
    else
        snprintf(name, size, "Pictrove.Instance.%s.%d", user, attempt + 1);
}

void NoteTaken(const char* name)
{
    if (TakenName[0] == '\0')
        snprintf(TakenName, sizeof TakenName, "%s", name);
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

enum HolderOutcome { HolderShown, HolderGone, HolderHeldUp, HolderForeign };

// Another process holds the mutex. A start of ours shows its window once its start-up is through;
// if it ends meanwhile instead, the mutex comes free and this start takes over.
HolderOutcome WaitForTheHolder(HANDLE mutex)
{
    DWORD started = GetTickCount();
    for (;;) {
        if (ShowRunningInstance(true))
            return HolderShown;
        DWORD waited = GetTickCount() - started;
        if (waited >= WindowWaitMs)
            return HolderHeldUp;   // a start-up held up (by a message box, say): it will show itself
        if (waited >= ForeignHolderMs && FindWindowExA(NULL, NULL, "#32770", "Pictrove") == NULL)
            return HolderForeign;
        if (Owned(WaitForSingleObject(mutex, PollMs)))
            return HolderGone;
    }
}

}  // namespace

bool BecomeTheInstance()
{
    for (int attempt = 0; attempt < NameCount; ++attempt) {
        char name[MutexNameSize];
        FormMutexName(name, sizeof name, attempt);
        HANDLE mutex = CreateMutexA(NULL, FALSE, name);
        if (mutex == NULL) {
            NoteTaken(name);   // an object of another kind, or one this user may not open
            continue;
        }
        if (Owned(WaitForSingleObject(mutex, 0))) {
            InstanceMutex = mutex;
            // The stored handle still tells an instance of an earlier build, which took no mutex.
            if (!ShowRunningInstance(false))
                return true;
            LeaveTheInstance();
            return false;
        }
        switch (WaitForTheHolder(mutex)) {
        case HolderGone:
            InstanceMutex = mutex;
            return true;
        case HolderShown:
        case HolderHeldUp:
            CloseHandle(mutex);
            return false;
        case HolderForeign:
            CloseHandle(mutex);
            NoteTaken(name);
            break;
        }
    }
    // Every name taken: run all the same, without the rule, rather than never start.
    return true;
}

void WarnIfInstanceNameTaken()
{
    if (TakenName[0] == '\0')
        return;
    ShowWarning("Another program holds the name Pictrove uses to run only once:\n%s\n\n"
                "Pictrove runs all the same.",
                TakenName);
}

void LeaveTheInstance()
{
    if (InstanceMutex == NULL)
        return;
    ReleaseMutex(InstanceMutex);
    CloseHandle(InstanceMutex);
    InstanceMutex = NULL;
}
