// Wine-side tests of the question asked before a capture is lost: on Quit, on the hot-key, not when Windows ends.
#include <gtest/gtest.h>

#include "tests/wine/shell_support.h"

using namespace shelltest;

namespace {

const char* const DiscardText = "The image in the capture buffer will be lost!\nContinue?";

class Discard : public ::testing::Test {
protected:
    void TearDown() override { wt::Close(&app); }

    // A capture that no action takes: with no default action the main window then opens on the
    // Actions page. Screen mode (2) grabs as soon as the overlay opens; Rectangle mode (0) needs a drag.
    void StartWithCapture(int mode) {
        wt::DeleteSettings();
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptCapMode", mode);
        ASSERT_TRUE(StartReady(&app));
        SendMessageA(app.main, WM_COMMAND, HideId, 0);
        PostMessageA(app.main, WM_HOTKEY, 0, 0);
        if (mode == 0) {
            ASSERT_TRUE(WaitOverlay(app.pid, 3000));
            wt::Drag(100, 100, 300, 200);
        }
        ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 5000)) << "no capture came back";
        HWND size = GetDlgItem(Pages(app.main)[0], 1059);
        ASSERT_NE("-", wt::TextOf(size)) << "the Actions page shows the capture's size";
        captureSize = wt::TextOf(size);
    }
    HWND Question() {
        HWND box = WaitMessageBox(app.pid, app.main, 3000);
        if (box) {
            EXPECT_EQ("Pictrove", wt::TextOf(box));
            EXPECT_EQ(DiscardText, MessageBoxText(box));
            EXPECT_EQ(app.main, GetWindow(box, GW_OWNER));
            EXPECT_TRUE(GetDlgItem(box, IDOK) && GetDlgItem(box, IDCANCEL)) << "OK and Cancel";
        }
        return box;
    }
    bool Running() const { return WaitForSingleObject(app.process, 0) == WAIT_TIMEOUT; }

    wt::App app;
    std::string captureSize;
};

TEST_F(Discard, QuitAsksCancelKeepsCaptureAndNextHotKeyAsksToo)
{
    StartWithCapture(2);
    PostMessageA(app.main, WM_COMMAND, QuitId, 0);
    HWND box = Question();
    ASSERT_TRUE(box) << "Quit with a capture present always asks";
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    wt::PumpFor(500);
    ASSERT_TRUE(Running());
    EXPECT_EQ(captureSize, wt::TextOf(GetDlgItem(Pages(app.main)[0], 1059))) << "the capture is kept";

    // Cancel left the capture marked: the hot-key asks as well, and Cancel opens no overlay.
    PostMessageA(app.main, WM_HOTKEY, 0, 0);
    box = Question();
    ASSERT_TRUE(box);
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(WaitOverlay(app.pid, 700));
    EXPECT_TRUE(IsWindowVisible(app.main));

    // OK goes on: the capture is given up and the program ends in order.
    PostMessageA(app.main, WM_COMMAND, QuitId, 0);
    box = Question();
    ASSERT_TRUE(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 12345;
    EXPECT_TRUE(wt::WaitExit(app, 10000, &code));
    EXPECT_EQ(0u, code);
}

TEST_F(Discard, HotKeyAnsweredOkOpensOverlay)
{
    StartWithCapture(0);
    PostMessageA(app.main, WM_COMMAND, QuitId, 0);   // marks the capture; Cancel keeps the mark
    HWND box = Question();
    ASSERT_TRUE(box);
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    wt::PumpFor(300);

    PostMessageA(app.main, WM_HOTKEY, 0, 0);
    box = Question();
    ASSERT_TRUE(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    HWND overlay = WaitOverlay(app.pid, 3000);
    EXPECT_TRUE(overlay) << "OK goes on to a new capture";
    EXPECT_FALSE(IsWindowVisible(app.main));
    if (overlay) PostMessageA(app.main, WM_HOTKEY, 0, 0);   // close it: no new capture
    EXPECT_TRUE(wt::WaitFor([&] { return !WaitOverlay(app.pid, 0); }, 3000));

    // The old capture goes only when a new grab replaces it: it is still there, and Quit asks.
    EXPECT_TRUE(wt::WaitFor([&] { return IsWindowVisible(app.main) != 0; }, 3000)) << "it was showing before";
    EXPECT_EQ(captureSize, wt::TextOf(GetDlgItem(Pages(app.main)[0], 1059)));
    PostMessageA(app.main, WM_COMMAND, QuitId, 0);
    box = Question();
    ASSERT_TRUE(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 12345;
    EXPECT_TRUE(wt::WaitExit(app, 10000, &code));
    EXPECT_EQ(0u, code);
}

TEST_F(Discard, EndingWindowsDoesNotAsk)
{
    StartWithCapture(2);
    LRESULT answer = 0;
    DWORD code = 12345;
    ASSERT_TRUE(wt::EndSession(app, 10000, &code, &answer));
    EXPECT_EQ(TRUE, answer);
    EXPECT_EQ(0u, code);
}

}  // namespace
