// The task layer: every task runs exactly once, on the worker threads or in order, and the thread count.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "core/tasks.h"

namespace {

// Counts the runs of one task; the tests pass its address as the task pointer. The count is atomic
// because tasks may run on several threads at once. That also makes a Slot impossible to copy or
// move, so vectors of it are created at full size and never grown, which keeps the addresses
// valid.
struct Slot {
    std::atomic<int> runs{0};
};

void CountRun(void* task)
{
    static_cast<Slot*>(task)->runs.fetch_add(1);
}

TEST(Tasks, EveryTaskRunsExactlyOnce)
{
    for (auto run : {TaskLayer.run, RunTasksInOrder})
        for (int32_t count : {0, 1, 2, 7, 100}) {
            SCOPED_TRACE(::testing::Message() << count << " tasks" << (run == RunTasksInOrder ? " in order" : ""));
            std::vector<Slot> slots(static_cast<size_t>(count));
            std::vector<void*> tasks;
            for (Slot& s : slots)
                tasks.push_back(&s);
            // Must not return before the last task has finished: the counts are read straight
            // afterwards and the slots die with this iteration. With a count of 0 the task array
            // may be a null pointer.
            run(CountRun, tasks.data(), count);
            for (int32_t i = 0; i < count; ++i)
                EXPECT_EQ(slots[size_t(i)].runs.load(), 1) << "task " << i;
        }
}

// A task may run tasks of its own: they run too, and nothing waits for itself.
TEST(Tasks, TasksStartedFromATaskRunToo)
{
    struct Outer {
        // A default member initializer cannot use parentheses, so a sized vector is built and its
        // buffer moved in, without moving any Slot.
        std::vector<Slot> inner{std::vector<Slot>(5)};
    };
    std::vector<Outer> outers(4);
    std::vector<void*> tasks;
    for (Outer& o : outers)
        tasks.push_back(&o);
    TaskLayer.run(
        [](void* task) {
            Outer* outer = static_cast<Outer*>(task);
            std::vector<void*> inner;
            for (Slot& s : outer->inner)
                inner.push_back(&s);
            // The pointer array is local to this task, so the nested run has to finish before the
            // task returns.
            TaskLayer.run(CountRun, inner.data(), int32_t(inner.size()));
        },
        tasks.data(), int32_t(tasks.size()));
    for (const Outer& o : outers)
        for (const Slot& s : o.inner)
            EXPECT_EQ(s.runs.load(), 1);
}

TEST(Tasks, ThreadsForTasksAndProcessors)
{
    // The smaller of tasks and processors decides, held between 1 and MaxTaskThreads: 3 tasks on 4
    // processors give 3, 10 give 4, and -3 processors still give 1.
    struct { int32_t count, processors, threads; } const cases[] = {
        {0, 4, 1}, {1, 4, 1}, {3, 4, 3}, {10, 4, 4}, {10, 0, 1}, {10, -3, 1}, {100, 64, MaxTaskThreads},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaskThreads(c.count, c.processors), c.threads) << c.count << " tasks, " << c.processors << " processors";
}

TEST(Tasks, RowBandsCoverTheRowsInNearlyEqualParts)
{
    // One band for each full RowBandPixels, at least 1, at most MaxTaskThreads and, when there are
    // rows, no more than the rows: one pixel short of two shares stays at 1 band, and 100 shares
    // in 3 rows give 3.
    struct { int64_t pixels; int32_t rows, bands; } const cases[] = {
        {0, 0, 1}, {2 * RowBandPixels - 1, 1080, 1}, {2 * RowBandPixels, 1080, 2}, {int64_t(1920) * 1080, 1080, 3},
        {int64_t(3840) * 2160, 2160, MaxTaskThreads}, {100 * int64_t(RowBandPixels), 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pixels << " pixels in " << c.rows << " rows");
        const int32_t bands = RowBandCount(c.pixels, c.rows);
        EXPECT_EQ(bands, c.bands);
        EXPECT_EQ(RowBandStart(c.rows, bands, 0), 0);
        EXPECT_EQ(RowBandStart(c.rows, bands, bands), c.rows);
        for (int32_t i = 0; i < bands; ++i) {
            const int32_t size = RowBandStart(c.rows, bands, i + 1) - RowBandStart(c.rows, bands, i);
            // Together with the fixed ends this forces an even split where one exists: 1080 rows
            // in 3 bands can only be 360 each.
            EXPECT_GE(size, c.rows / bands);
            EXPECT_LE(size, c.rows / bands + 1);
        }
    }
}

// What RunRowBands handed out: a count per row and the number of bands. The bands get it as their
// read-only context, as they get the description of their work; the tally is their output.
struct RowTally {
    mutable std::vector<Slot> rows;
    mutable std::atomic<int> bands{0};
};

void TallyRows(const void* context, int32_t first, int32_t count)
{
    const RowTally* tally = static_cast<const RowTally*>(context);
    tally->bands.fetch_add(1);
    for (int32_t row = first; row < first + count; ++row)
        tally->rows[size_t(row)].runs.fetch_add(1);
}

TEST(Tasks, RowBandsRunEveryRowOnceInTheirBands)
{
    struct { int64_t pixels; int32_t rows; } const cases[] = {
        {100, 1}, {2 * RowBandPixels - 1, 1080}, {int64_t(1920) * 1080, 1080}, {int64_t(3840) * 2160, 2160},
        {100 * int64_t(RowBandPixels), 3},
    };
    for (auto run : {TaskLayer.run, RunTasksInOrder})
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.pixels << " pixels in " << c.rows << " rows");
            // The runner is swapped in the shared record for this one call and put back before the
            // checks. The loop's list copied TaskLayer.run beforehand, so the swap does not alter
            // it.
            const TaskLayerRecord saved = TaskLayer;
            TaskLayer.run = run;
            RowTally tally;
            tally.rows = std::vector<Slot>(size_t(c.rows));
            RunRowBands(c.pixels, c.rows, TallyRows, &tally);
            TaskLayer = saved;
            EXPECT_EQ(tally.bands.load(), RowBandCount(c.pixels, c.rows));
            // A gap leaves a row at 0 and an overlap takes it to 2 or more; both add one here,
            // giving a single failure instead of up to 2160.
            int32_t wrong = 0;
            for (const Slot& row : tally.rows)
                wrong += row.runs.load() != 1;
            EXPECT_EQ(wrong, 0) << "rows not run exactly once";
        }
}

}  // namespace
