// The task layer on Win32: worker threads from CreateThread, waited for with WaitForMultipleObjects.
#include "core/tasks.h"

#include <windows.h>

static DWORD WINAPI Worker(LPVOID queue)
{
    DrainTaskQueue(static_cast<TaskQueue*>(queue));
    return 0;
}

static void Win32RunTasks(TaskProc proc, void* const* tasks, int32_t count)
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    int32_t threads = TaskThreads(count, int32_t(system.dwNumberOfProcessors));
    TaskQueue queue = {proc, tasks, count, {0}};
    HANDLE workers[MaxTaskThreads];
    DWORD started = 0;
    // A thread that cannot be started only means fewer helpers; the caller works through the rest.
    while (int32_t(started) < threads - 1) {
        HANDLE worker = CreateThread(NULL, 0, Worker, &queue, 0, NULL);
        if (worker == NULL)
            break;
        workers[started++] = worker;
    }
    DrainTaskQueue(&queue);
    if (started != 0)
        WaitForMultipleObjects(started, workers, TRUE, INFINITE);
    for (DWORD i = 0; i < started; ++i)
        CloseHandle(workers[i]);
}

TaskLayerRecord TaskLayer = {Win32RunTasks};
