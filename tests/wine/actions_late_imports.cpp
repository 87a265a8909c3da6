// Wine-side tests of the libraries loaded at their first call: an entry point that cannot be had is told with the library and the system's reason.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "actions/late_imports.h"
#include "core/report.h"
#include "tests/wine/support/wine_support.h"

namespace {

// Messages in the order they were told. It is global because the sink is a plain function pointer,
// which cannot carry a test's own state.
std::vector<std::string> Told;

void Record(const char* text)
{
    // The vector keeps its own copy of the text, so an entry does not depend on the caller's
    // buffer.
    Told.push_back(text);
}

class LateImports : public ::testing::Test {
protected:
    void SetUp() override
    {
        Told.clear();
        // Kept so that TearDown can put it back, which also happens when an ASSERT ends the test
        // early.
        saved = WarningSink;
        WarningSink = Record;
    }
    void TearDown() override { WarningSink = saved; }
    WarningSinkProc saved = nullptr;
};

TEST_F(LateImports, AnEntryPointThatCannotBeHadIsToldWithTheSystemsReason)
{
    struct Case {
        const char* library;
        const char* name;
        DWORD error;
    } const cases[] = {
        {"pictrove-no-such-library.dll", "GetSaveFileNameA", ERROR_MOD_NOT_FOUND},
        {"kernel32.dll", "PictroveNoSuchEntry", ERROR_PROC_NOT_FOUND},   // the library, without the entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        // The counts below, 1 and then 2, are per row, so the previous row's messages must go
        // first.
        Told.clear();
        LateEntry entry = LookUpLateEntry(c.library, c.name);
        EXPECT_EQ(nullptr, reinterpret_cast<void*>(entry.proc));
        EXPECT_EQ(c.error, entry.error);
        EXPECT_TRUE(TellIfMissing(entry));
        // Checked before SystemText and the second call, either of which could change the thread's
        // last error.
        EXPECT_EQ(c.error, GetLastError()) << "the caller's failure keeps the reason";
        // ASSERT, because Told[0] is read next and must exist.
        ASSERT_EQ(1u, Told.size());
        EXPECT_EQ(std::string("A system library could not be loaded:\n") + c.library + "\n" + wt::SystemText(c.error),
                  Told[0]);
        EXPECT_TRUE(TellIfMissing(entry)) << "told at each call";
        EXPECT_EQ(2u, Told.size());
    }
}

TEST_F(LateImports, AnEntryPointThatIsThereIsCalledWithoutAWord)
{
    LateEntry entry = LookUpLateEntry("comdlg32.dll", "GetSaveFileNameA");
    EXPECT_NE(nullptr, reinterpret_cast<void*>(entry.proc));
    EXPECT_FALSE(TellIfMissing(entry));
    EXPECT_TRUE(Told.empty());
}

}  // namespace
