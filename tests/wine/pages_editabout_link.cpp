// Wine-side tests of LinkControl inside the test program itself: attach, shared cursor and font, colours, destruction.
#include <gtest/gtest.h>

#include <string>

#include "actions/shell_link.h"
#include "pages/link_control.h"
#include "pages/link_record.h"
#include "tests/wine/support/wine_support.h"

namespace {

// Puts link behaviour onto plain static controls and checks what changes on them. The fixture
// registers a host window class once, then gives each test a fresh host with three statics, of
// which `plain` never becomes a link and serves for comparison. HostProc hands colour requests to
// ReflectControlColor, so a request sent to the host ends at the control named in it. HandCursor
// and LinkFont are globals shared by the links and by the tests, so a test notes their values at
// run time before it compares. ShellLink.instance has to be set before a link is attached.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A parent that keeps the contract: colour requests go back to the asking control.
    if (message == WM_CTLCOLORSTATIC)
        return ReflectControlColor(wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// Records what the static looks like when its destruction reaches the procedure the link replaced.
WNDPROC StaticProc;
// Filled while WM_DESTROY is being handled, because the window handle can no longer be queried
// once DestroyWindow has returned.
LONG ProcedureAtDestroy, UserDataAtDestroy;
bool DestroySeen;

// Notes the window's state first and then passes the message on, so the static behaves as it would
// without the spy. StaticProc must hold the procedure that the spy replaced.
LRESULT CALLBACK SpyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        DestroySeen = true;
        ProcedureAtDestroy = GetWindowLongA(window, GWL_WNDPROC);
        UserDataAtDestroy = GetWindowLongA(window, GWL_USERDATA);
    }
    return CallWindowProcA(StaticProc, window, message, wParam, lParam);
}

class Link : public ::testing::Test {
protected:
    // Runs once before the first test of the fixture: a second registration of the same class name
    // in this module would fail.
    static void SetUpTestSuite()
    {
        // The resources (cursor 204) are built into this test program.
        ShellLink.instance = GetModuleHandleA(NULL);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hInstance = ShellLink.instance;
        windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
        // A system colour goes into a class as its index plus one, so that index 0 is not taken
        // for a null brush.
        windowClass.hbrBackground = (HBRUSH)(COLOR_3DFACE + 1);
        windowClass.lpszClassName = "EditAboutLinkHost";
        RegisterClassA(&windowClass);
    }
    void SetUp() override
    {
        // Topmost keeps ordinary windows from covering the host, which the pointer test needs:
        // real mouse moves reach whichever window lies uppermost at that point.
        host = CreateWindowExA(WS_EX_TOPMOST, "EditAboutLinkHost", "links", WS_POPUP | WS_VISIBLE | WS_BORDER,
                               100, 100, 400, 200, NULL, NULL, ShellLink.instance, NULL);
        ASSERT_TRUE(host);
        first = MakeStatic("first link", 20);
        second = MakeStatic("second link", 80);
        plain = MakeStatic("plain text", 140);
        wt::PumpMessages();
    }
    void TearDown() override
    {
        // Destroying the host destroys its child statics too, so attached links go through their
        // own destruction here.
        DestroyWindow(host);
        wt::PumpMessages();
    }
    // The style leaves out SS_NOTIFY, so finding it on a control later shows that attaching added
    // it.
    HWND MakeStatic(const char* text, int y)
    {
        return CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | SS_CENTER, 20, y, 200, 30, host, NULL,
                               ShellLink.instance, NULL);
    }
    // An attached link keeps its record's address in the window's user data. The result is null
    // for a static that is no link.
    static LinkRecord* RecordOf(HWND link) { return reinterpret_cast<LinkRecord*>(GetWindowLongA(link, GWL_USERDATA)); }

    HWND host = nullptr, first = nullptr, second = nullptr, plain = nullptr;
};

TEST_F(Link, AttachSharesOneCursorAndFontAndCutsTheTarget)
{
    // The prefix has 28 characters and 272 times 'p' follows, which makes 300, more than a record
    // keeps.
    const std::string longTarget = "http://www.talvenor.example/" + std::string(300 - 28, 'p');
    ASSERT_EQ(longTarget.size(), 300u);
    ASSERT_EQ(AttachLinkControl(first, longTarget.c_str()), 0);
    // Taken between the two attachments: if the second one made a cursor or font of its own, the
    // globals would differ from these copies.
    HCURSOR cursor = HandCursor;
    HFONT font = LinkFont;
    ASSERT_EQ(AttachLinkControl(second, "http://second.example/"), 0);
    EXPECT_EQ(HandCursor, cursor);
    EXPECT_EQ(LinkFont, font);

    // The cursor is resource 204, its hot spot the tip of the index finger.
    ASSERT_TRUE(HandCursor);
    // Loading a cursor resource again yields the handle already loaded, so equal handles prove
    // which resource it is.
    EXPECT_EQ(HandCursor, LoadCursorA(ShellLink.instance, MAKEINTRESOURCEA(204)));
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(HandCursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 1u);
    // GetIconInfo makes new bitmaps that belong to the caller. Deleting them leaves the shared
    // cursor intact.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);

    LOGFONTA logFont = {};
    ASSERT_EQ(GetObjectA(LinkFont, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    EXPECT_STREQ(logFont.lfFaceName, "Times New Roman");
    EXPECT_EQ(logFont.lfHeight, 16);
    EXPECT_EQ(logFont.lfWidth, 0);
    EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
    EXPECT_EQ(logFont.lfUnderline, 1);
    EXPECT_EQ(logFont.lfItalic, 0);
    EXPECT_EQ(logFont.lfStrikeOut, 0);
    EXPECT_EQ(logFont.lfCharSet, DEFAULT_CHARSET);

    for (HWND link : {first, second}) {
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)), LinkFont);
        EXPECT_TRUE(GetWindowLongA(link, GWL_STYLE) & SS_NOTIFY);
    }
    EXPECT_FALSE(GetWindowLongA(plain, GWL_STYLE) & SS_NOTIFY);
    ASSERT_TRUE(RecordOf(first));
    // Of the 300 characters the first 255 remain: the prefix of 28 and 227 times 'p'.
    EXPECT_EQ(std::string(RecordOf(first)->target), longTarget.substr(0, 255));
    ASSERT_TRUE(RecordOf(second));
    EXPECT_STREQ(RecordOf(second)->target, "http://second.example/");
}

// On a monitor of another scale the shared font is made anew at that scale and the old one goes;
// the same scale again changes nothing.
TEST_F(Link, AnotherScaleMakesTheFontAnewAndDropsTheOldOne)
{
    ASSERT_EQ(AttachLinkControl(first, "http://first.example/"), 0);
    HDC screen = GetDC(NULL);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    // Heights follow 16 * dpi / 96, so 144 gives 24 and 120 gives 20. The second 144 is the case
    // of an unchanged scale. The last row returns the shared font to the screen's own scale for
    // the tests that follow; at 96 dpi that is 16 again.
    struct {
        int dpi, height;
    } const scales[] = {{144, 24}, {144, 24}, {120, 20}, {192, 32}, {screenDpi, MulDiv(16, screenDpi, 96)}};
    for (const auto& scale : scales) {
        SCOPED_TRACE(scale.dpi);
        HFONT before = LinkFont;
        LOGFONTA old = {};
        // Read before scaling, since the handle may be deleted by the call.
        ASSERT_EQ(GetObjectA(before, sizeof old, &old), static_cast<int>(sizeof old));
        ScaleLinkFont(first, scale.dpi);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(first, WM_GETFONT, 0, 0)), LinkFont);
        LOGFONTA now = {};
        ASSERT_EQ(GetObjectA(LinkFont, sizeof now, &now), static_cast<int>(sizeof now));
        EXPECT_EQ(now.lfHeight, scale.height);
        EXPECT_STREQ(now.lfFaceName, "Times New Roman");
        EXPECT_EQ(now.lfUnderline, 1);
        // The heights decide, not the row: on a screen of 192 dpi the last row repeats the one
        // before it and the font must stay.
        if (old.lfHeight == scale.height) {
            EXPECT_EQ(LinkFont, before) << "kept at the same scale";
        } else {
            EXPECT_NE(LinkFont, before);
            // GetObjectA returns 0 for a handle that no longer names an object.
            EXPECT_EQ(GetObjectA(before, sizeof old, &old), 0) << "the old font is deleted";
        }
    }
}

TEST_F(Link, ColourRequestIsAnsweredByTheAskingControl)
{
    ASSERT_EQ(AttachLinkControl(first, "http://first.example/"), 0);
    HDC dc = GetDC(host);
    struct {
        HWND control;
        bool link;
    } const cases[] = {{first, true}, {plain, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link ? "link" : "plain");
        // Both values are set anew in each round because the two cases share one device context.
        // Otherwise the link's blue and transparent mode would still be there when the plain
        // static answers.
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
        LRESULT brush = SendMessageA(host, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(c.control));
        if (c.link) {
            // Hollow: the page's background, drawn first, stays under the text.
            EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
            EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
            EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        } else {
            // A plain static answers with the system's defaults.
            EXPECT_NE(brush, 0);
            EXPECT_NE(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
            EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
        }
    }
    ReleaseDC(host, dc);
}

TEST_F(Link, DestructionPutsThePreviousProcedureBack)
{
    // The spy goes in before the link, so it is the procedure that the link replaces and must
    // restore. Installed afterwards, it would sit on top of the link instead.
    StaticProc = reinterpret_cast<WNDPROC>(SetWindowLongA(first, GWL_WNDPROC, reinterpret_cast<LONG>(SpyProc)));
    ASSERT_EQ(AttachLinkControl(first, "http://first.example/"), 0);
    EXPECT_NE(GetWindowLongA(first, GWL_WNDPROC), reinterpret_cast<LONG>(SpyProc));
    EXPECT_TRUE(RecordOf(first));
    DestroySeen = false;
    DestroyWindow(first);
    // Guards the two checks below: UserDataAtDestroy starts at 0, so its check would pass even if
    // the spy had never run.
    ASSERT_TRUE(DestroySeen);
    EXPECT_EQ(ProcedureAtDestroy, reinterpret_cast<LONG>(SpyProc));
    EXPECT_EQ(UserDataAtDestroy, 0);
}

void* NoMemory(size_t, size_t)
{
    return nullptr;
}

TEST_F(Link, WithoutMemoryForItsRecordTheStaticStaysPlain)
{
    const LONG procedure = GetWindowLongA(first, GWL_WNDPROC);
    const LONG style = GetWindowLongA(first, GWL_STYLE);
    const LRESULT font = SendMessageA(first, WM_GETFONT, 0, 0);
    void* (*allocator)(size_t, size_t) = LinkRecordAllocator;
    // The failing allocator is in place for this one call only. It is put back before the first
    // check, so no failed check can leave it to later tests.
    LinkRecordAllocator = NoMemory;
    const int result = AttachLinkControl(first, "http://first.example/");
    LinkRecordAllocator = allocator;
    EXPECT_EQ(result, -1);
    EXPECT_EQ(GetWindowLongA(first, GWL_WNDPROC), procedure);
    EXPECT_EQ(GetWindowLongA(first, GWL_STYLE), style);
    EXPECT_EQ(SendMessageA(first, WM_GETFONT, 0, 0), font);
    EXPECT_EQ(GetWindowLongA(first, GWL_USERDATA), 0);

    // Memory back: the same static becomes a link.
    ASSERT_EQ(AttachLinkControl(first, "http://first.example/"), 0);
    EXPECT_TRUE(GetWindowLongA(first, GWL_STYLE) & SS_NOTIFY);
}

TEST_F(Link, PointerOverTheLinkShowsTheHand)
{
    ASSERT_EQ(AttachLinkControl(first, "http://first.example/"), 0);
    SetForegroundWindow(host);
    RECT box;
    // The link comes up twice, so the hand must also return after the pointer has been over other
    // windows.
    struct {
        HWND over;
        bool hand;
    } const cases[] = {{first, true}, {plain, false}, {host, false}, {first, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over == first ? "link" : c.over == plain ? "plain static" : "background");
        GetWindowRect(c.over, &box);
        // The host spans 100 to 500 across and 100 to 300 down, so its background point is (460,
        // 260). The statics end 220 pixels into the host, well to the left of it.
        int x = c.over == host ? box.right - 40 : (box.left + box.right) / 2;
        int y = (box.top + box.bottom) / 2 + (c.over == host ? 60 : 0);
        // A move that ends where the pointer already is sends no WM_SETCURSOR: arrive from a
        // pixel aside, inside the same window.
        ASSERT_TRUE(wt::MouseMove(x - 2, y));
        ASSERT_TRUE(wt::MouseMove(x, y));
        // Comparing with c.hand lets one wait serve both outcomes: for the link until the hand
        // appears, elsewhere until it has gone.
        EXPECT_TRUE(wt::WaitFor([&] { return (GetCursor() == HandCursor) == c.hand; }, 3000));
        if (!c.hand) {
            EXPECT_EQ(GetCursor(), LoadCursorA(NULL, IDC_ARROW));
        }
    }
}

}  // namespace
