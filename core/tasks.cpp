// The portable half of the task layer: the shared queue, the in-order runner and the thread count.
#include "core/tasks.h"

void RunTasksInOrder(TaskProc proc, void* const* tasks, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        proc(tasks[i]);
}

void DrainTaskQueue(TaskQueue* queue)
{
    for (;;) {
        int32_t i = queue->next.fetch_add(1);
        if (i >= queue->count)
            return;
        queue->proc(queue->tasks[i]);
    }
}

int32_t TaskThreads(int32_t count, int32_t processors)
{
    int32_t threads = processors < count ? processors : count;
    if (threads > MaxTaskThreads)
        threads = MaxTaskThreads;
    return threads < 1 ? 1 : threads;
}

int32_t RowBandCount(int64_t pixels, int32_t rows)
{
    int64_t bands = pixels / RowBandPixels;
    if (bands > MaxTaskThreads)
        bands = MaxTaskThreads;
    if (bands > rows)
        bands = rows;
    return bands < 2 ? 1 : int32_t(bands);
}

int32_t RowBandStart(int32_t rows, int32_t bands, int32_t band)
{
    return int32_t(int64_t(rows) * band / bands);
}
