// The task layer on POSIX systems: worker threads from pthreads, for the host build and its tests.
#include "core/tasks.h"

#include <pthread.h>
#include <unistd.h>

static void* Worker(void* queue)
{
    DrainTaskQueue(static_cast<TaskQueue*>(queue));
    return nullptr;
}

static void PosixRunTasks(TaskProc proc, void* const* tasks, int32_t count)
{
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    int32_t threads = TaskThreads(count, online > 0 && online < 1024 ? int32_t(online) : 1);
    TaskQueue queue = {proc, tasks, count, {0}};
    pthread_t workers[MaxTaskThreads];
    int32_t started = 0;
    // A thread that cannot be started only means fewer helpers; the caller works through the rest.
    while (started < threads - 1 && pthread_create(&workers[started], nullptr, Worker, &queue) == 0)
        ++started;
    DrainTaskQueue(&queue);
    for (int32_t i = 0; i < started; ++i)
        pthread_join(workers[i], nullptr);
}

TaskLayerRecord TaskLayer = {PosixRunTasks};
