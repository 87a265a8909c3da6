// Running independent tasks side by side on worker threads, and waiting until all have finished.
#ifndef PICTROVE_TASKS_H
#define PICTROVE_TASKS_H

#include <atomic>
#include <cstdint>

typedef void (*TaskProc)(void* task);

struct TaskLayerRecord {
    // Calls proc(tasks[i]) once for every i below count, on up to `MaxTaskThreads` threads (the
    // caller's included), and returns when every call has returned. Without worker threads it
    // runs them all on the calling thread.
    void (*run)(TaskProc proc, void* const* tasks, int32_t count);
};

// The platform's layer (POSIX threads on the host, Win32 threads in the program). Tests may swap it.
extern TaskLayerRecord TaskLayer;

enum { MaxTaskThreads = 8 };

// One task after the other on the calling thread, in order: the fallback, and a fixed order for tests.
void RunTasksInOrder(TaskProc proc, void* const* tasks, int32_t count);

// The tasks of one run, taken one at a time by whichever thread is free.
struct TaskQueue {
    TaskProc proc;
    void* const* tasks;
    int32_t count;
    std::atomic<int32_t> next;
};

// Runs tasks from the queue until none is left; every thread of a run calls it.
void DrainTaskQueue(TaskQueue* queue);

// How many threads a run of `count` tasks uses on a machine with `processors`: 1 to MaxTaskThreads.
int32_t TaskThreads(int32_t count, int32_t processors);

// Work on rows of pixels goes to the threads in bands of consecutive rows, each of at least this
// many pixels: below that, waking the workers costs more than they save.
enum { RowBandPixels = 1 << 19 };

// The number of bands for `rows` rows of `pixels` pixels in all: 1 (no use for the threads) to
// MaxTaskThreads, and never more than the rows.
int32_t RowBandCount(int64_t pixels, int32_t rows);

// The first row of band `band` of `bands`; band `bands` gives `rows`. The bands differ by at most one row.
int32_t RowBandStart(int32_t rows, int32_t bands, int32_t band);

// Work on a band of `count` rows from row `first`, given the caller's context.
typedef void (*RowBandProc)(const void* context, int32_t first, int32_t count);

// Cuts `rows` rows of `pixels` pixels in all into RowBandCount bands and calls proc once for each,
// side by side through TaskLayer; returns when every band is done. The bands cover the rows
// without gap or overlap, so a proc that writes only its own rows may run beside the others.
void RunRowBands(int64_t pixels, int32_t rows, RowBandProc proc, const void* context);

#endif
