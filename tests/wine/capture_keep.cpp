// Wine-side tests: a capture that ends without a new grab (cancelled, nothing to grab, no memory) leaves the previous one as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/actions_support.h"
#include "tests/wine/capture_common.h"

namespace {

enum { RectangleMode = 0, NoAction = 0, TwentyFourBit = 5, OpenId = 40001, QuitId = 1003 };

// Leaves no free block of 3 MB anywhere in the process's address space, while blocks of up to 1 MB
// stay free: a screen-sized bitmap or a whole-screen capture cannot get its memory, a window, a
// message box or a small copy still can. Released whole by Release().
class AddressSpaceSqueeze {
public:
    explicit AddressSpaceSqueeze(DWORD pid) : process_(OpenProcess(PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION, FALSE, pid)) {}
    ~AddressSpaceSqueeze() { Release(); if (process_) CloseHandle(process_); }
    bool Squeeze()
    {
        // Every megabyte the system hands out, wherever it chooses; then every third one back, in
        // address order, so that no two free megabytes lie side by side.
        const SIZE_T megabyte = 1 << 20;
        while (void* got = VirtualAllocEx(process_, nullptr, megabyte, MEM_RESERVE, PAGE_NOACCESS))
            reserved_.push_back(got);
        std::sort(reserved_.begin(), reserved_.end());
        std::vector<void*> kept;
        for (size_t i = 0; i < reserved_.size(); ++i) {
            if (i % 3 == 0)
                VirtualFreeEx(process_, reserved_[i], 0, MEM_RELEASE);
            else
                kept.push_back(reserved_[i]);
        }
        reserved_.swap(kept);
        return !reserved_.empty();
    }
    void Release()
    {
        for (void* block : reserved_)
            VirtualFreeEx(process_, block, 0, MEM_RELEASE);
        reserved_.clear();
    }
private:
    HANDLE process_;
    std::vector<void*> reserved_;
};

class CaptureKeep : public ::testing::Test {
protected:
    void SetUp() override
    {
        pattern = ct::ShowPatternWindow();
        ASSERT_TRUE(pattern);
        session.extraSettings = {{"OptAHide", 0}};   // Copy, to read the capture, keeps the window open
        ASSERT_TRUE(session.Start(RectangleMode, NoAction, TwentyFourBit));
        // With no action the main window opens on the capture: that is the capture to keep.
        ASSERT_NE(session.OpenOverlay(), nullptr);
        ct::SettledDrag(100, 120, 300, 220);
        ASSERT_TRUE(session.WaitOverlayClosed());
        ASSERT_TRUE(acttest::WaitMainVisible(session.app, true));
        kept = Capture();
        ASSERT_EQ(kept.size, "201 x 101");
        ASSERT_FALSE(kept.pixels.empty());
    }
    void TearDown() override
    {
        session.End();
        if (pattern)
            DestroyWindow(pattern);
        wt::DeleteSettings();
    }

    // What the Actions page shows of the capture, and its pixels as Copy puts them on the clipboard.
    struct Shown {
        std::string size, mode;
        std::vector<uint8_t> pixels;
    };
    Shown Capture()
    {
        HWND page = acttest::ActionsPage(session.app);
        Shown shown;
        shown.size = wt::TextOf(GetDlgItem(page, acttest::DimensionsId));
        shown.mode = wt::TextOf(GetDlgItem(page, acttest::ColorModeId));
        acttest::PutClipboardText("before the copy");
        PostMessageA(page, WM_COMMAND, acttest::CopyId, 0);
        shown.pixels = acttest::WaitClipboardDib(5000);
        return shown;
    }
    void ExpectKept(const char* how)
    {
        SCOPED_TRACE(how);
        const Shown now = Capture();
        EXPECT_EQ(now.size, kept.size);
        EXPECT_EQ(now.mode, kept.mode);
        EXPECT_TRUE(now.pixels == kept.pixels) << "the same pixels";
    }
    // The hot-key with the main window showing: it hides, the overlay opens in front.
    HWND OpenOverlayFromShownWindow()
    {
        PostMessageA(session.app.main, WM_COMMAND, OpenId, 0);
        EXPECT_TRUE(acttest::WaitMainVisible(session.app, true));
        return session.OpenOverlay();
    }

    HWND pattern = nullptr;
    ct::Session session;
    Shown kept;
};

TEST_F(CaptureKeep, CancellingKeepsTheCaptureAndBringsBackTheWindowThatWasShowing)
{
    for (ct::CancelWay way : {ct::CancelWay::Escape, ct::CancelWay::AltF4, ct::CancelWay::HotKeyAgain}) {
        SCOPED_TRACE(ct::CancelWayName(way));
        ASSERT_NE(OpenOverlayFromShownWindow(), nullptr);
        EXPECT_FALSE(session.MainWindowVisible()) << "hidden while selecting";
        ct::SettledClick(40, 40);   // a selection is open
        // Settled: a mouse event taken between Alt and F4 makes Wine read Alt from X, where it is up.
        ct::SettledMove(90, 90);
        ct::CancelOverlay(way);
        ASSERT_TRUE(session.WaitOverlayClosed());
        EXPECT_TRUE(acttest::WaitMainVisible(session.app, true)) << "it was showing before the hot-key";
        EXPECT_TRUE(acttest::NoDialogFor(session.app, 300)) << "nothing to say: the user cancelled";
        ExpectKept(ct::CancelWayName(way));
    }

    // Started from the tray with the main window hidden, a cancelled capture leaves it hidden.
    SendMessageA(session.app.main, WM_COMMAND, 1004, 0);   // "&Hide"
    ASSERT_TRUE(acttest::WaitMainVisible(session.app, false));
    ASSERT_NE(session.OpenOverlay(), nullptr);
    wt::KeyPress(VK_ESCAPE);
    ASSERT_TRUE(session.WaitOverlayClosed());
    wt::PumpFor(500);
    EXPECT_FALSE(session.MainWindowVisible());
    PostMessageA(session.app.main, WM_COMMAND, OpenId, 0);
    ASSERT_TRUE(acttest::WaitMainVisible(session.app, true));
    ExpectKept("hidden before");

    // Window mode over the bare desktop of the virtual screen: nothing is highlighted, nothing grabbed.
    ShowWindow(pattern, SW_HIDE);
    ASSERT_NE(OpenOverlayFromShownWindow(), nullptr);
    ct::SettledMove(500, 400);
    wt::RightDown(500, 400);   // the right button switches to Window mode
    wt::RightUp(500, 400);
    wt::PumpFor(300);
    ct::SettledClick(500, 400);
    ASSERT_TRUE(session.WaitOverlayClosed());
    EXPECT_TRUE(acttest::WaitMainVisible(session.app, true));
    EXPECT_TRUE(acttest::NoDialogFor(session.app, 300));
    ExpectKept("a Window-mode click on the bare desktop");
    ShowWindow(pattern, SW_SHOW);
}

// Out of memory at the grab: the message says so, the previous capture stays, and the program goes
// on as before. (The screen copy taken as the overlay opens is an X pixmap under Wine, outside the
// process, so it cannot be starved the same way here.)
TEST_F(CaptureKeep, WithoutMemoryForTheCaptureTheMessageSaysSoAndThePreviousStays)
{
    AddressSpaceSqueeze squeeze(session.app.pid);
    HWND overlay = OpenOverlayFromShownWindow();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(squeeze.Squeeze());
    ct::SettledDrag(0, 0, 1023, 767);   // the whole screen: 3 MB of pixels in one block
    ASSERT_TRUE(session.WaitOverlayClosed());
    HWND box = acttest::WaitDialog(session.app, 10000);
    squeeze.Release();
    ASSERT_TRUE(box) << "a message, not silence";
    EXPECT_EQ(acttest::MessageText(box), "Not enough memory!");
    EXPECT_EQ(GetWindow(box, GW_OWNER), session.app.main) << "over the main window, which came back";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box); }, 5000));
    EXPECT_TRUE(acttest::WaitMainVisible(session.app, true));
    ExpectKept("no memory for the grab");

    // Still responsive: the next capture with memory enough replaces the kept one.
    ASSERT_NE(OpenOverlayFromShownWindow(), nullptr);
    ct::SettledDrag(50, 60, 90, 80);
    ASSERT_TRUE(session.WaitOverlayClosed());
    ASSERT_TRUE(acttest::WaitMainVisible(session.app, true));
    EXPECT_EQ(Capture().size, "41 x 21");
}

// The discard question is asked where it always was; a new capture that is then cancelled loses
// nothing, so the capture keeps its mark and the next hot-key asks again.
TEST_F(CaptureKeep, AfterACancelledCaptureTheDiscardQuestionIsAskedAgain)
{
    const std::string question = "The image in the capture buffer will be lost!\nContinue?";
    PostMessageA(session.app.main, WM_COMMAND, QuitId, 0);   // Quit marks the capture; Cancel keeps it
    HWND box = acttest::WaitDialog(session.app, 5000);
    ASSERT_TRUE(box);
    ASSERT_EQ(acttest::MessageText(box), question);
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box); }, 5000));

    PostMessageA(session.app.main, WM_HOTKEY, 0, 0);
    box = acttest::WaitDialog(session.app, 5000);
    ASSERT_TRUE(box);
    EXPECT_EQ(acttest::MessageText(box), question);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    HWND overlay = nullptr;
    ASSERT_TRUE(wt::WaitFor([&] {
        overlay = wt::FindTopWindow(session.app.pid, "PictroveCaptureWnd", nullptr);
        return overlay && IsWindowVisible(overlay);
    }, 5000));
    PostMessageA(session.app.main, WM_HOTKEY, 0, 0);   // closes it: no question on the way out
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(overlay); }, 5000));
    EXPECT_TRUE(acttest::NoDialogFor(session.app, 300));
    ASSERT_TRUE(acttest::WaitMainVisible(session.app, true));

    PostMessageA(session.app.main, WM_HOTKEY, 0, 0);
    box = acttest::WaitDialog(session.app, 5000);
    ASSERT_TRUE(box) << "the capture is still unsaved: asked again";
    EXPECT_EQ(acttest::MessageText(box), question);
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(box); }, 5000));
    ExpectKept("after OK and a cancelled capture");
}

}  // namespace
