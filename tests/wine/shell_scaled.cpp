// Wine-side tests at the screen resolution the harness sets (96 or 144 dpi): the manifest, a full-size capture, texts that fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/actions_support.h"
#include "tests/wine/shell_support.h"

namespace {

// The harness sets it for this program's prefix; the program is built once for each resolution.
#ifndef PICTROVE_TEST_DPI
#define PICTROVE_TEST_DPI 144
#endif
const int ScaledDpi = PICTROVE_TEST_DPI;

// The test measures in physical pixels, as the program does.
bool MakeDpiAware()
{
    typedef BOOL(WINAPI * SetAwareProc)();
    SetAwareProc setAware = wt::SystemProc<SetAwareProc>("user32.dll", "SetProcessDPIAware");
    return setAware && setAware();
}
const bool TestIsDpiAware = MakeDpiAware();

const int DesignDpi = 96;

// Screenshot names carry the resolution: "dpi144_margins".
std::string Shot(const char* what)
{
    return "dpi" + std::to_string(ScaledDpi) + "_" + what;
}

int ScreenDpi()
{
    HDC screen = GetDC(NULL);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    return dpi;
}

// ---- the program's manifest ------------------------------------------------------------------

std::string ManifestOf(const std::string& exe)
{
    std::string text;
    HMODULE module = LoadLibraryExA(exe.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return text;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (found) {
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        text.assign(bytes, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

TEST(Scaled, TheProgramDeclaresItselfDpiAwareUtf8AndThemedAndRunsAsTheUser)
{
    const std::string exe = wt::PictroveExe();
    EXPECT_EQ(L"true", wt::ManifestSetting(exe, nullptr, L"dpiAware"));
    EXPECT_EQ(L"UTF-8", wt::ManifestSetting(exe, L"http://schemas.microsoft.com/SMI/2019/WindowsSettings", L"activeCodePage"));
    const std::string manifest = ManifestOf(exe);
    ASSERT_FALSE(manifest.empty()) << "a manifest resource (type 24, id 1)";
    EXPECT_NE(std::string::npos, manifest.find("level=\"asInvoker\""));
    // Vista, 7, 8, 8.1, 10 and 11.
    for (const char* os : {"e2011457-1546-43c5-a5fe-008deee3d3f0", "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
                           "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
                           "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
        EXPECT_NE(std::string::npos, manifest.find(std::string("<supportedOS Id=\"{") + os + "}\"/>")) << os;
    EXPECT_NE(std::string::npos, manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""))
        << "the system's visual style";
}

// Ends the program in order, answering its question about a capture it holds.
void QuitWithCapture(wt::App* app)
{
    if (app->main && IsWindow(app->main)) {
        PostMessageA(app->main, WM_COMMAND, 1003, 0);
        wt::WaitFor([&] {
            return WaitForSingleObject(app->process, 0) == WAIT_OBJECT_0 || !acttest::OpenDialogs(*app).empty();
        }, 10000);
        if (!acttest::OpenDialogs(*app).empty()) {
            EXPECT_EQ("The image in the capture buffer will be lost!\nContinue?", acttest::TakeMessage(*app));
        }
        DWORD code = 12345;
        EXPECT_TRUE(wt::WaitExit(*app, 10000, &code));
        EXPECT_EQ(0u, code);
    }
    wt::Close(app);
}

// ---- the capture ------------------------------------------------------------------------------

TEST(Scaled, AScreenCaptureIsTheWholeScreenInPhysicalPixels)
{
    ASSERT_TRUE(TestIsDpiAware);
    ASSERT_EQ(ScaledDpi, ScreenDpi()) << "the harness's scaled screen";
    acttest::Options options;
    options.defaultAction = 5;   // the numbered save
    options.captureMode = 2;     // Screen
    options.sequentialPath = "C:\\scaled\\shot";
    acttest::MakeFolder("C:\\scaled");
    wt::App app;
    acttest::StartWith(options, &app);
    acttest::PressHotKey();
    ASSERT_TRUE(acttest::WaitFile("C:\\scaled\\shot0001.BMP"));
    acttest::Bitmap shot = acttest::DecodeBitmapFile(acttest::ReadFile("C:\\scaled\\shot0001.BMP"));
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), shot.width);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), shot.height);
    QuitWithCapture(&app);
    acttest::RemoveTree("C:\\scaled");
    wt::DeleteSettings();
}

// ---- texts that fit -----------------------------------------------------------------------------

enum { ProductId = 1060, LinkId = 1061, CustomId = 1069, MarginsId = 1042, AdjustId = 1006, PrinterWaitId = 1063 };

// The fonts the program's texts are drawn in at this resolution: the dialogs' 8-point
// "MS Shell Dlg 2", the About page's bold title in the same face and its link, designed at 96
// dpi as 15 and 16 pixels.
struct Fonts {
    // The face a font asked for by `name` comes out as ("MS Shell Dlg 2" is mapped to one).
    static std::string RealFace(const char* name)
    {
        HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, name);
        HDC screen = GetDC(NULL);
        HGDIOBJ old = SelectObject(screen, font);
        char face[LF_FACESIZE] = "";
        GetTextFaceA(screen, LF_FACESIZE, face);
        SelectObject(screen, old);
        ReleaseDC(NULL, screen);
        DeleteObject(font);
        return face;
    }
    // linkFace: the font the program's "Times New Roman" comes out as.
    void Create(const char* linkFace)
    {
        int dpi = ScreenDpi();
        dialogFace = RealFace("MS Shell Dlg 2");
        dialog = CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                             "MS Shell Dlg 2");
        title = Title(MulDiv(15, dpi, 96));
        titleUnscaled = Title(15);
        link = Link(MulDiv(16, dpi, 96), linkFace);
        linkUnscaled = Link(16, linkFace);
    }
    ~Fonts()
    {
        for (HFONT font : {dialog, title, titleUnscaled, link, linkUnscaled})
            DeleteObject(font);
    }
    HFONT Title(int height) const
    {
        return CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, dialogFace.c_str());
    }
    static HFONT Link(int height, const char* face)
    {
        return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, TRUE, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    }
    HFONT For(int id) const { return id == ProductId ? title : id == LinkId ? link : dialog; }
    HFONT dialog = nullptr, title = nullptr, titleUnscaled = nullptr, link = nullptr, linkUnscaled = nullptr;
    std::string dialogFace;
};

SIZE TextSize(HFONT font, const std::string& text, UINT format = DT_SINGLELINE, int width = 0)
{
    HDC screen = GetDC(NULL);
    HGDIOBJ old = SelectObject(screen, font);
    RECT box = {0, 0, width, 0};
    DrawTextA(screen, text.c_str(), -1, &box, format | DT_CALCRECT);
    SelectObject(screen, old);
    ReleaseDC(NULL, screen);
    return {box.right, box.bottom};
}

RECT ClientRectOnScreen(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    MapWindowPoints(window, NULL, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string Name(HWND control)
{
    return wt::ClassOf(control) + " " + std::to_string(GetDlgCtrlID(control)) + " \"" + wt::TextOf(control) + "\"";
}

// Every text of `window`'s visible controls fits its control, every control lies inside the
// window, and no two controls (other than a group box and what it frames) overlap.
void ExpectTextsFit(HWND window, const Fonts& fonts)
{
    const int dpi = ScreenDpi();
    const RECT inside = ClientRectOnScreen(window);
    std::vector<HWND> placed;
    for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (!IsWindowVisible(control) || wt::ClassOf(control) == "#32770")
            continue;   // a page of the main window is checked as a window of its own
        SCOPED_TRACE(Name(control));
        RECT box, client;
        GetWindowRect(control, &box);
        GetClientRect(control, &client);
        EXPECT_TRUE(box.left >= inside.left && box.top >= inside.top && box.right <= inside.right &&
                    box.bottom <= inside.bottom)
            << "inside its window";
        const std::string className = wt::ClassOf(control), text = wt::TextOf(control);
        const LONG style = GetWindowLongA(control, GWL_STYLE);
        const bool groupBox = className == "Button" && (style & BS_TYPEMASK) == BS_GROUPBOX;
        if (!groupBox && className != "SysTabControl32")
            placed.push_back(control);
        if (text.empty() || (className != "Static" && className != "Button"))
            continue;
        HFONT font = fonts.For(GetDlgCtrlID(control));
        SIZE line = TextSize(font, text);
        if (className == "Static") {
            const LONG type = style & SS_TYPEMASK;
            if (type == SS_LEFTNOWORDWRAP) {
                EXPECT_LE(line.cx, client.right) << "width";
                EXPECT_LE(line.cy, client.bottom) << "height";
            } else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
                EXPECT_LE(TextSize(font, text, DT_WORDBREAK, client.right).cy, client.bottom) << "wrapped height";
            }
            continue;
        }
        const LONG type = style & BS_TYPEMASK;
        const int edge = MulDiv(4, dpi, 96);
        if (groupBox) {
            EXPECT_LE(line.cx + 4 * edge, client.right) << "caption";
        } else if ((type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                    type == BS_AUTORADIOBUTTON) && !(style & BS_PUSHLIKE)) {
            EXPECT_LE(line.cx + MulDiv(13, dpi, 96) + edge, client.right) << "box and caption";
            EXPECT_LE(line.cy, client.bottom) << "height";
        } else {
            EXPECT_LE(line.cx + 2 * edge, client.right) << "caption";
            EXPECT_LE(line.cy, client.bottom) << "height";
        }
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            RECT a, b, both;
            GetWindowRect(placed[i], &a);
            GetWindowRect(placed[j], &b);
            // Controls laid out edge to edge may share a pixel, as dialog units are rounded.
            bool overlap = IntersectRect(&both, &a, &b) && both.right - both.left > 1 && both.bottom - both.top > 1;
            EXPECT_FALSE(overlap) << Name(placed[i]) << " overlaps " << Name(placed[j]);
        }
}

// The width of the ink of `colour` in a control on the screen.
int InkWidth(HWND control, COLORREF colour)
{
    wt::ScreenPixels pixels = wt::ScreenPixelsOf(control);
    int left = pixels.width, right = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.At(x, y) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

// The ink of a control's text is as wide as the text in `font`, nearer to it than to `other`.
void ExpectInkNearer(HWND control, COLORREF colour, HFONT font, HFONT other)
{
    const std::string text = wt::TextOf(control);
    int ink = InkWidth(control, colour), inFont = TextSize(font, text).cx, inOther = TextSize(other, text).cx;
    EXPECT_LT(std::abs(ink - inFont), std::abs(ink - inOther)) << ink << " against " << inFont << " and " << inOther;
}

class ScaledWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ScaledDpi, ScreenDpi());
        // The substitute holds for programs started from now on; this test asks for it by name.
        timesMetrics = wt::UseTimesCompatibleFont();
        fonts.Create(timesMetrics ? "Nimbus Roman" : "Times New Roman");
        acttest::Options options;
        options.startMinimized = 0;
        options.defaultAction = 0;   // a capture opens the main window with it
        options.captureMode = 2;
        acttest::StartWith(options, &app);
        ASSERT_TRUE(acttest::WaitMainVisible(app, true));
    }
    void TearDown() override
    {
        QuitWithCapture(&app);
        wt::DropTimesCompatibleFont();
        wt::DeleteSettings();
    }
    // A modal dialog that `button` of `page` opens: checked, shown, closed with Cancel.
    void CheckDialog(HWND page, int button, const char* shot)
    {
        PostMessageA(page, WM_COMMAND, button, 0);
        HWND dialog = acttest::WaitDialog(app, 5000);
        ASSERT_TRUE(dialog) << shot;
        wt::PumpFor(300);
        wt::TakeScreenshot(shot);
        {
            SCOPED_TRACE(shot);
            ExpectTextsFit(dialog, fonts);
        }
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return acttest::OpenDialogs(app).empty(); }, 5000));
    }
    Fonts fonts;
    bool timesMetrics = false;
    wt::App app;
};

TEST_F(ScaledWindows, EveryPageAndDialogHoldsItsTexts)
{
    // A capture first, so the Actions page and the adjust dialog show one.
    ShowWindow(app.main, SW_HIDE);
    acttest::PressHotKey();
    ASSERT_TRUE(acttest::WaitMainVisible(app, true));
    std::vector<HWND> pages = shelltest::Pages(app.main);
    ASSERT_EQ(5u, pages.size());
    // The printer list is covered by a placeholder until the discovery is done.
    ASSERT_TRUE(wt::WaitFor([&] { return !(GetWindowLongA(GetDlgItem(pages[3], PrinterWaitId), GWL_STYLE) &
                                           WS_VISIBLE); }, 10000));
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(testing::Message() << "page " << tab);
        if (tab > 0) {
            ASSERT_TRUE(shelltest::ClickTab(app.main, tab));
        }
        ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(pages[tab]) != FALSE; }, 3000));
        wt::PumpFor(300);
        wt::TakeScreenshot((Shot("page_") + std::to_string(tab)).c_str());
        ExpectTextsFit(app.main, fonts);
        ExpectTextsFit(pages[tab], fonts);
    }
    CheckDialog(pages[1], CustomId, Shot("custom_monitor").c_str());
    CheckDialog(pages[3], MarginsId, Shot("margins").c_str());
    CheckDialog(pages[0], AdjustId, Shot("adjust").c_str());
}

INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// The print status shows only while a page spools, which a printer-less prefix never does: its
// template is taken from the program's resources and laid out here, in the same font.
TEST_F(ScaledWindows, ThePrintStatusHoldsItsTexts)
{
    enum { PrintStatusDialog = 113 };
    HMODULE exe = LoadLibraryExA(wt::PictroveExe().c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(exe);
    HWND status = CreateDialogParamA(exe, MAKEINTRESOURCEA(PrintStatusDialog), NULL, QuietDialog, 0);
    ASSERT_TRUE(status);
    ShowWindow(status, SW_SHOW);
    wt::PumpFor(300);
    wt::TakeScreenshot(Shot("print_status").c_str());
    ExpectTextsFit(status, fonts);
    DestroyWindow(status);
    FreeLibrary(exe);
}

TEST_F(ScaledWindows, TheTitleAndTheLinkGrowWithTheScreen)
{
    if (ScaledDpi == DesignDpi)
        GTEST_SKIP() << "nothing to grow at the design resolution";
    ASSERT_TRUE(shelltest::ClickTab(app.main, 4));
    HWND page = shelltest::PageHolding(app.main, LinkId);
    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(page) != FALSE; }, 3000));
    wt::PumpFor(300);
    // The ink is as wide as the text in the scaled font, nearer to it than to the 96-dpi size.
    struct {
        int id;
        COLORREF ink;
        HFONT scaled, unscaled;
    } const texts[] = {
        {ProductId, GetSysColor(COLOR_WINDOWTEXT), fonts.title, fonts.titleUnscaled},
        {LinkId, RGB(0, 0, 255), fonts.link, fonts.linkUnscaled},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.id);
        if (t.id == LinkId && !timesMetrics) {
            std::printf("No font with Times New Roman's metrics: the link's size is not checked\n");
            continue;
        }
        HWND control = GetDlgItem(page, t.id);
        ASSERT_GT(TextSize(t.scaled, wt::TextOf(control)).cx, TextSize(t.unscaled, wt::TextOf(control)).cx);
        ExpectInkNearer(control, t.ink, t.scaled, t.unscaled);
    }
}

// WM_DPICHANGED as Windows sends it when the window is moved onto a monitor of another scale (Wine 8
// has one scale for every monitor and never sends it), with the window's own rectangle as the
// suggested one. Its lParam points to that rectangle: it is put at one address in both processes,
// so it is read right whether Wine hands the pointer over as it is or reads it on this side.
bool SendDpiChanged(const wt::App& app, int dpi)
{
    const UINT DpiChangedMessage = 0x02E0;   // WM_DPICHANGED, which the headers give from Windows 8.1 on
    RECT rect;
    if (!GetWindowRect(app.main, &rect))
        return false;
    for (uintptr_t at = 0x20000000; at < 0x60000000; at += 0x10000) {
        void* mine = VirtualAlloc(reinterpret_cast<void*>(at), sizeof rect, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (!mine)
            continue;
        void* theirs = VirtualAllocEx(app.process, mine, sizeof rect, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        bool sent = false;
        if (theirs == mine && WriteProcessMemory(app.process, theirs, &rect, sizeof rect, nullptr)) {
            std::memcpy(mine, &rect, sizeof rect);
            SendMessageA(app.main, DpiChangedMessage, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(mine));
            sent = true;
        }
        if (theirs)
            VirtualFreeEx(app.process, theirs, 0, MEM_RELEASE);
        VirtualFree(mine, 0, MEM_RELEASE);
        if (sent)
            return true;
    }
    return false;
}

// The title and the link follow the scale of the main window's monitor, also when it changes:
// moved to a 96-dpi monitor they take the design size, back on this one the scaled size again.
// (Only smaller: the controls keep their size under Wine, so a larger text would be cut.)
TEST_F(ScaledWindows, TheTitleAndTheLinkFollowAMonitorOfAnotherScale)
{
    if (ScaledDpi == DesignDpi)
        GTEST_SKIP() << "no smaller scale to move to";
    ASSERT_TRUE(shelltest::ClickTab(app.main, 4));
    HWND page = shelltest::PageHolding(app.main, LinkId);
    ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(page) != FALSE; }, 3000));
    RECT before;
    GetWindowRect(app.main, &before);
    for (int dpi : {DesignDpi, ScaledDpi}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(SendDpiChanged(app, dpi));
        wt::PumpFor(300);
        wt::TakeScreenshot(Shot(dpi == DesignDpi ? "about_moved_to_96dpi" : "about_moved_back").c_str());
        struct {
            int id;
            COLORREF ink;
            HFONT now, other;
        } const texts[] = {
            {ProductId, GetSysColor(COLOR_WINDOWTEXT), dpi == DesignDpi ? fonts.titleUnscaled : fonts.title,
             dpi == DesignDpi ? fonts.title : fonts.titleUnscaled},
            {LinkId, RGB(0, 0, 255), dpi == DesignDpi ? fonts.linkUnscaled : fonts.link,
             dpi == DesignDpi ? fonts.link : fonts.linkUnscaled},
        };
        for (const auto& t : texts) {
            SCOPED_TRACE(t.id);
            if (t.id == LinkId && !timesMetrics) {
                std::printf("No font with Times New Roman's metrics: the link's size is not checked\n");
                continue;
            }
            ExpectInkNearer(GetDlgItem(page, t.id), t.ink, t.now, t.other);
        }
    }
    RECT after;
    GetWindowRect(app.main, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the suggested rectangle, its own, was taken";
}

}  // namespace
