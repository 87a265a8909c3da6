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

#endif
