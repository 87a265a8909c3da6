// Which actions the dispatcher and the Actions page buttons run, in which order, and what follows.
#include "actions/dispatch.h"

#include "core/capture_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each stand-in records its letter and returns the result scripted for it.
std::string Calls;
int Results[5];

int Record(int index, char letter)
{
    Calls += letter;
    return Results[index];
}
int FakeSaveAs() { return Record(0, 'A'); }
int FakeCopy() { return Record(1, 'C'); }
int FakePrint() { return Record(2, 'P'); }
int FakeEdit() { return Record(3, 'E'); }
int FakeSave() { return Record(4, 'S'); }

const CaptureActionTable Fakes = {FakeSaveAs, FakeCopy, FakePrint, FakeEdit, FakeSave};

void Script(int saveAs, int copy, int print, int edit, int save)
{
    Calls.clear();
    Results[0] = saveAs;
    Results[1] = copy;
    Results[2] = print;
    Results[3] = edit;
    Results[4] = save;
}

struct DispatchCase {
    int32_t defaultAction;
    char letter;
    int results[5];          // Save As, Copy, Print, Edit, Save
    const char* calls;
    int result;
    bool sequentialSaved;
};

const DispatchCase Cases[] = {
    // Nothing runs: the window shows and no mark changes.
    {0, 0, {0, 0, 0, 0, 0}, "", 1, false},
    {0, 'X', {0, 0, 0, 0, 0}, "", 1, false},
    {6, 0, {0, 0, 0, 0, 0}, "", 1, false},
    {-1, 0, {0, 0, 0, 0, 0}, "", 1, false},
    // The default alone, or the letter alone.
    {1, 0, {0, 0, 0, 0, 0}, "A", 0, false},
    {0, 'E', {0, 0, 0, -3, 0}, "E", -3, false},
    {0, 'S', {0, 0, 0, 0, 0}, "S", 0, true},
    // Named by both: runs once.
    {2, 'C', {0, 0, 0, 0, 0}, "C", 0, false},
    {5, 'S', {0, 0, 0, 0, -2}, "S", -2, false},
    // Both run in the fixed order, whichever is the default.
    {1, 'C', {0, 0, 0, 0, 0}, "AC", 0, false},
    {5, 'P', {0, 0, 0, 0, 0}, "PS", 0, true},
    {4, 'A', {0, 0, 0, 0, 0}, "AE", 0, false},
    // Only the last result decides; an earlier failure is forgotten, a later one wins.
    {1, 'E', {-1, 0, 0, 0, 0}, "AE", 0, false},
    {5, 'P', {0, 0, -1, 0, 0}, "PS", 0, true},
    {5, 'P', {0, 0, 0, 0, -2}, "PS", -2, false},
    {2, 'A', {0, -3, 0, 0, 0}, "AC", -3, false},
    // Without a capture every action answers 1: the window shows.
    {3, 'S', {1, 1, 1, 1, 1}, "PS", 1, false},
    // A lower-case letter names nothing: the overlay hands over upper case.
    {0, 'c', {0, 0, 0, 0, 0}, "", 1, false},
};

void ResetMarks()
{
    CaptureBuffer.CaptureUnsaved = 1;
    CaptureBuffer.SequentialSaved = 0;
}

TEST(Dispatch, RunsDefaultAndLetterInFixedOrderAndLastResultDecides)
{
    for (const DispatchCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << "default " << c.defaultAction << " letter " << (c.letter ? c.letter : '0'));
        Script(c.results[0], c.results[1], c.results[2], c.results[3], c.results[4]);
        ResetMarks();
        EXPECT_EQ(DispatchCaptureActions(Fakes, c.defaultAction, c.letter), c.result);
        EXPECT_EQ(Calls, c.calls);
        EXPECT_EQ(CaptureBuffer.SequentialSaved, c.sequentialSaved ? 1 : 0);
        EXPECT_EQ(CaptureBuffer.CaptureUnsaved, c.result == 0 ? 0 : 1);
    }
}

TEST(Dispatch, SequentialSavedIsOnlyEverSet)
{
    // A failing save leaves a mark from an earlier save alone.
    Script(0, 0, 0, 0, -2);
    CaptureBuffer.SequentialSaved = 1;
    EXPECT_EQ(DispatchCaptureActions(Fakes, 5, 0), -2);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 1);
}

TEST(PageActions, HideAndClearOnlyAfterSuccess)
{
    struct {
        int result;
        int32_t optAHide;
        bool hide;
    } const cases[] = {
        {0, 1, true}, {0, 0, false}, {0, 2, false}, {-1, 1, false}, {1, 1, false}, {-5, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "result " << c.result << " OptAHide " << c.optAHide);
        Script(0, c.result, 0, 0, 0);
        ResetMarks();
        EXPECT_EQ(RunPageAction(FakeCopy, NoticeEvent::Copied, c.optAHide), c.hide);
        EXPECT_EQ(Calls, "C");
        EXPECT_EQ(CaptureBuffer.CaptureUnsaved, c.result == 0 ? 0 : 1);
        EXPECT_EQ(CaptureBuffer.SequentialSaved, 0);
    }
}

TEST(PageActions, SequentialSaveWritesEachCaptureOnce)
{
    Script(0, 0, 0, 0, 0);
    ResetMarks();
    EXPECT_TRUE(RunPageSequentialSave(FakeSave, 1));
    EXPECT_EQ(Calls, "S");
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 0);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 1);

    // Second press: nothing at all, not even the unsaved mark changes.
    Calls.clear();
    CaptureBuffer.CaptureUnsaved = 1;
    EXPECT_FALSE(RunPageSequentialSave(FakeSave, 1));
    EXPECT_EQ(Calls, "");
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 1);

    Script(0, 0, 0, 0, -2);
    ResetMarks();
    EXPECT_FALSE(RunPageSequentialSave(FakeSave, 1));
    EXPECT_EQ(Calls, "S");
    EXPECT_EQ(CaptureBuffer.CaptureUnsaved, 1);
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 0);

    Script(0, 0, 0, 0, 0);
    ResetMarks();
    EXPECT_FALSE(RunPageSequentialSave(FakeSave, 0));
    EXPECT_EQ(CaptureBuffer.SequentialSaved, 1);
}

}  // namespace
