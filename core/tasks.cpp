// The portable half of the task layer: the shared queue, the in-order runner, the thread count and the row bands.
#include "core/tasks.h"

// Splits row work into bands and runs them as tasks through TaskLayer. RunRowBands picks the band
// count, derives each band's start and blocks in one run; a run either loops in order or has
// threads drain a shared queue.
void RunTasksInOrder(TaskProc proc, void* const* tasks, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        proc(tasks[i]);
}

void DrainTaskQueue(TaskQueue* queue)
{
    for (;;) {
        // fetch_add returns the old value, so no two threads get the same index.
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
    // 1920 x 1080 pixels give 2073600 / 524288 = 3 bands; zero rows still give 1, with a count of
    // 0.
    return bands < 2 ? 1 : int32_t(bands);
}

int32_t RowBandStart(int32_t rows, int32_t bands, int32_t band)
{
    // Widened because rows * band can overflow 32 bits; 10 rows in 3 bands start at 0, 3 and 6.
    return int32_t(int64_t(rows) * band / bands);
}

namespace {

struct RowBandTask {
    RowBandProc proc;
    const void* context;
    int32_t first, count;
};

void RunRowBand(void* task)
{
    const RowBandTask* band = static_cast<const RowBandTask*>(task);
    band->proc(band->context, band->first, band->count);
}

}  // namespace

void RunRowBands(int64_t pixels, int32_t rows, RowBandProc proc, const void* context)
{
    const int32_t bands = RowBandCount(pixels, rows);
    // Tasks may point into this stack frame because run returns only after every call has.
    RowBandTask band[MaxTaskThreads];
    void* tasks[MaxTaskThreads];
    for (int32_t i = 0; i < bands; ++i) {
        const int32_t first = RowBandStart(rows, bands, i);
        band[i] = RowBandTask{proc, context, first, RowBandStart(rows, bands, i + 1) - first};
        tasks[i] = &band[i];
    }
    TaskLayer.run(RunRowBand, tasks, bands);
}
