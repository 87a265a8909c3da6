// The task layer on Win32: a small pool of worker threads, started on first use and then kept waiting.
//
// Starting a thread costs about 2 ms under Wine (more than a whole conversion of a screen takes), so
// the workers are made once, each on its first run, and wait on an event between runs. A run hands
// them its queue, wakes as many as it uses, drains the queue itself and waits for their signals.
#include "core/tasks.h"

#include <windows.h>

namespace {

enum { Helpers = MaxTaskThreads - 1 };

HANDLE Wake[Helpers];
HANDLE Done[Helpers];
int32_t Started = 0;
TaskQueue* volatile Current = 0;   // the queue of the run under way; set before the wake-ups
volatile LONG Running = 0;

DWORD WINAPI Worker(LPVOID slot)
{
    const int32_t i = int32_t(reinterpret_cast<INT_PTR>(slot));
    for (;;) {
        WaitForSingleObject(Wake[i], INFINITE);
        DrainTaskQueue(Current);
        SetEvent(Done[i]);
    }
}

// A worker that cannot be started only means fewer helpers; the caller works through the rest.
// Its events are in place before it runs, since it waits on them at once.
bool StartWorker()
{
    Wake[Started] = CreateEventA(NULL, FALSE, FALSE, NULL);
    Done[Started] = CreateEventA(NULL, FALSE, FALSE, NULL);
    HANDLE thread = Wake[Started] && Done[Started]
                        ? CreateThread(NULL, 0, Worker, reinterpret_cast<LPVOID>(INT_PTR(Started)), 0, NULL)
                        : NULL;
    if (thread == NULL) {
        if (Wake[Started])
            CloseHandle(Wake[Started]);
        if (Done[Started])
            CloseHandle(Done[Started]);
        Wake[Started] = Done[Started] = NULL;
        return false;
    }
    CloseHandle(thread);   // it lives as long as the process
    ++Started;
    return true;
}

void Win32RunTasks(TaskProc proc, void* const* tasks, int32_t count)
{
    // One run at a time owns the pool: a run started inside a task, or from another thread while
    // one is under way, works on its caller's thread.
    if (InterlockedExchange(&Running, 1) != 0) {
        RunTasksInOrder(proc, tasks, count);
        return;
    }
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const int32_t threads = TaskThreads(count, int32_t(system.dwNumberOfProcessors));
    while (Started < threads - 1 && StartWorker()) {
    }
    const int32_t helpers = threads - 1 < Started ? threads - 1 : Started;
    TaskQueue queue = {proc, tasks, count, {0}};
    Current = &queue;   // SetEvent orders this store before the worker's wake-up
    for (int32_t i = 0; i < helpers; ++i)
        SetEvent(Wake[i]);
    DrainTaskQueue(&queue);
    if (helpers > 0)
        WaitForMultipleObjects(DWORD(helpers), Done, TRUE, INFINITE);
    Current = 0;
    InterlockedExchange(&Running, 0);
}

}  // namespace

TaskLayerRecord TaskLayer = {Win32RunTasks};
