// Wine-side tests of printing through a real CUPS spool: the Print page's printer list and fields, pages placed on the PDF, failures, cancelling.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/actions_support.h"
#include "tests/wine/shell_support.h"

using namespace acttest;

namespace {

enum {
    PrintersId = 1033, SizeScreenId = 1035, SizeFitId = 1036, SizeZoomId = 1037, ZoomFieldId = 1038,
    NoClipId = 1039, WaitFieldId = 1063, Pos0Id = 1064, Pos8Id = 1075, PrintTab = 3,
};
const char* const NoPrinterText = "No printer specified!\nPlease check the print options.";

// ---- the native side: CUPS commands and the PDF files, through /bin/sh --------------------

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// Runs `script` with sh beside the spool (the wrapper answers requests/NAME.sh) and returns its output.
std::string Native(const std::string& script, DWORD timeoutMs = 60000)
{
    static int serial = 0;
    std::string base = Env("PICTROVE_PRINT_DIR") + "/requests/" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++serial);
    // Written under another name first, so the wrapper never runs half a script.
    WriteFile(WindowsPath(base + ".part"), script + "\n");
    MoveFileA(WindowsPath(base + ".part").c_str(), WindowsPath(base + ".sh").c_str());
    EXPECT_TRUE(WaitFile(WindowsPath(base + ".done"), timeoutMs)) << script;
    std::vector<uint8_t> out = ReadFile(WindowsPath(base + ".out"));
    return std::string(out.begin(), out.end());
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Jobs still waiting in a queue (lpstat -o), one line each.
std::string QueuedJobs(const char* queue)
{
    return Trimmed(Native(std::string("lpstat -o ") + queue));
}

// Waits until the queue has no job left, then names its newest PDF ("" when there is none).
std::string NewestPdf(const char* queue)
{
    return Trimmed(Native(std::string("for i in $(seq 300); do [ -z \"$(lpstat -o ") + queue +
                          ")\" ] && break; sleep 0.1; done\nls -t " + Env("PICTROVE_PRINT_DIR") + "/out/" + queue +
                          "/*.pdf 2>/dev/null | head -n1"));
}

int PdfCount(const char* queue)
{
    return std::atoi(Native(std::string("ls ") + Env("PICTROVE_PRINT_DIR") + "/out/" + queue + " | grep -c pdf").c_str());
}

std::string PdfTitle(const std::string& pdf)
{
    return Trimmed(Native("pdfinfo '" + pdf + "' | sed -n 's/^Title: *//p'"));
}

// The picture's place on the page: the bounding box of the non-white pixels at 300 dpi.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;  // right and bottom exclusive
    int pageW = 0, pageH = 0;
};

Box RenderedBox(const std::string& pdf, const char* shotName)
{
    std::string ppm = Env("PICTROVE_PRINT_DIR") + "/page";
    std::string shots = Env("PICTROVE_SHOT_DIR");  // a Windows path on drive Z:
    std::string script = "pdftoppm -r 300 -singlefile '" + pdf + "' " + ppm;
    if (shots.size() > 2 && (shots[0] == 'Z' || shots[0] == 'z') && shots[1] == ':') {
        std::string unixShots = shots.substr(2);
        for (char& c : unixShots)
            if (c == '\\')
                c = '/';
        // A look at the printed page.
        script += "\npdftoppm -r 40 -png -singlefile '" + pdf + "' '" + unixShots + "/" + shotName + "'";
    }
    Native(script);
    std::vector<uint8_t> image = ReadFile(WindowsPath(ppm + ".ppm"));
    Box box;
    int maxValue = 0, consumed = 0;
    if (image.size() < 16 ||
        std::sscanf(reinterpret_cast<const char*>(image.data()), "P6 %d %d %d%n", &box.pageW, &box.pageH, &maxValue,
                    &consumed) != 3) {
        ADD_FAILURE() << "no page image of " << pdf;
        return box;
    }
    const uint8_t* pixels = image.data() + consumed + 1;
    if (image.size() < static_cast<size_t>(consumed + 1) + static_cast<size_t>(box.pageW) * box.pageH * 3) {
        ADD_FAILURE() << "short page image";
        return box;
    }
    for (int y = 0; y < box.pageH; ++y) {
        for (int x = 0; x < box.pageW; ++x) {
            const uint8_t* p = pixels + (static_cast<size_t>(y) * box.pageW + x) * 3;
            if (p[0] + p[1] + p[2] >= 3 * 240)
                continue;
            if (box.left < 0 || x < box.left) box.left = x;
            if (box.top < 0 || y < box.top) box.top = y;
            if (x + 1 > box.right) box.right = x + 1;
            if (y + 1 > box.bottom) box.bottom = y + 1;
        }
    }
    return box;
}

// What the printer reports, read here the way the program reads it.
struct Device {
    int dpiX, dpiY, offX, offY, physW, physH;
};

Device DeviceOf(const char* queue)
{
    Device device = {};
    HDC dc = CreateDCA("WINSPOOL", queue, nullptr, nullptr);
    if (dc == nullptr) {
        ADD_FAILURE() << "no printer context for " << queue;
        return device;
    }
    device = {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), GetDeviceCaps(dc, PHYSICALOFFSETX),
              GetDeviceCaps(dc, PHYSICALOFFSETY), GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT)};
    DeleteDC(dc);
    return device;
}

// ---- a red patch on the screen to capture --------------------------------------------------

LRESULT CALLBACK PatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND ShowRedPatch(int x, int y, int w, int h)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA patchClass = {};
        patchClass.lpfnWndProc = PatchProc;
        patchClass.hInstance = GetModuleHandleA(nullptr);
        patchClass.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
        patchClass.lpszClassName = "PrintTestPatch";
        registered = RegisterClassA(&patchClass) != 0;
    }
    HWND patch = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "PrintTestPatch", "", WS_POPUP | WS_VISIBLE, x, y,
                                 w, h, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(patch);
    wt::PumpFor(300);
    return patch;
}

// ---- the program --------------------------------------------------------------------------

struct PrintSettings {
    DWORD size = 0, zoom = 100, pos = 4, noClip = 0, monitor = 4;  // 32 x 24 cm monitor
    float margins = 1.0f;                                        // all four, in centimetres
    DWORD units = 1;                                             // the margins dialog's unit: inch
    DWORD hide = 1;                                              // OptAHide: hide after an action
};

// Posts empty messages to the program's main window while Flooding is set.
std::atomic<bool> Flooding(false);
HWND FloodTarget = nullptr;

DWORD WINAPI Flood(LPVOID)
{
    while (Flooding.load())
        PostMessageA(FloodTarget, WM_NULL, 0, 0);
    return 0;
}

class PrintSpool : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A leftover spooler value would send the jobs somewhere other than CUPS.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler");
    }
    void SetUp() override
    {
        ASSERT_FALSE(Env("PICTROVE_PRINT_DIR").empty()) << "run through tests/wine/print_spool.sh";
    }
    void TearDown() override
    {
        if (patch)
            DestroyWindow(patch);
        wt::Close(&app);
        SetEnvironmentVariableA("CUPS_SERVER", Env("PICTROVE_CUPS_SOCKET").c_str());
        Native("cupsenable PDF; cupsaccept PDF");
        wt::DeleteSettings();
    }

    // Settings, start with the main window hidden, and a 200 x 100 capture of the red patch, after
    // which the main window opens (no action ran).
    void StartAndCapture(const PrintSettings& print)
    {
        Options options;
        options.captureMode = 0;
        options.hideOnAction = print.hide;
        wt::DeleteSettings();
        HKEY root = HKEY_CURRENT_USER;
        wt::WriteDword(root, wt::SettingsKey, "PrtSize", print.size);
        wt::WriteDword(root, wt::SettingsKey, "PrtZoom", print.zoom);
        wt::WriteDword(root, wt::SettingsKey, "PrtPos", print.pos);
        wt::WriteDword(root, wt::SettingsKey, "PrtNoClip", print.noClip);
        wt::WriteDword(root, wt::SettingsKey, "OptMon", print.monitor);
        wt::WriteDword(root, wt::SettingsKey, "OptUnits", print.units);
        for (const char* name : {"PrtMrgTop", "PrtMrgLft", "PrtMrgBtm", "PrtMrgRgt"})
            wt::WriteBinary(root, wt::SettingsKey, name, &print.margins, sizeof print.margins);
        StartWithKeeping(options);
        patch = ShowRedPatch(100, 100, 300, 200);
        CaptureRectangle(0, 150, 150, 349, 249);
        ASSERT_TRUE(WaitMainVisible(app, true));
        ASSERT_TRUE(WaitDiscovery());
    }
    // StartWith rewrites the hive: write the print settings after its reset instead.
    void StartWithKeeping(const Options& options)
    {
        HKEY root = HKEY_CURRENT_USER;
        wt::WriteDword(root, wt::SettingsKey, "OptDefAct", options.defaultAction);
        wt::WriteDword(root, wt::SettingsKey, "OptCapMode", options.captureMode);
        wt::WriteDword(root, wt::SettingsKey, "OptAHide", options.hideOnAction);
        wt::WriteDword(root, wt::SettingsKey, "OptStMin", 1);
        ASSERT_TRUE(wt::StartPictrove(&app));
        ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000));
    }

    HWND PrintPage()
    {
        for (HWND child = FindWindowExA(app.main, nullptr, "#32770", nullptr); child;
             child = FindWindowExA(app.main, child, "#32770", nullptr))
            if (GetDlgItem(child, PrintersId))
                return child;
        return nullptr;
    }
    HWND Control(int id) { return GetDlgItem(PrintPage(), id); }
    bool WaitDiscovery()
    {
        // The field's own style: IsWindowVisible also says "hidden" while the page itself is hidden,
        // before the discovery has even begun.
        return wt::WaitFor([&] {
            return PrintPage() && (GetWindowLongA(Control(WaitFieldId), GWL_STYLE) & WS_VISIBLE) == 0;
        }, 15000);
    }
    std::string ListText(int index)
    {
        HWND list = Control(PrintersId);
        LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, index, 0);
        if (length < 0)
            return "";
        std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&wide[0]));
        return std::string(wide.begin(), wide.begin() + length);
    }
    // Chooses a printer by its list text, as a user's selection would.
    void ChoosePrinter(const char* text)
    {
        HWND list = Control(PrintersId);
        LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            if (ListText(static_cast<int>(i)) == text) {
                SendMessageA(list, CB_SETCURSEL, i, 0);
                SendMessageA(PrintPage(), WM_COMMAND, MAKEWPARAM(PrintersId, CBN_SELCHANGE), (LPARAM)list);
                return;
            }
        }
        ADD_FAILURE() << "no printer " << text;
    }
    // Quit, answering the question about the capture (asked even after it was printed); the
    // settings are then in the registry.
    void QuitDiscarding()
    {
        PostMessageA(app.main, WM_COMMAND, 1003, 0);
        HWND question = WaitDialog(app, 10000);
        ASSERT_TRUE(question);
        PostMessageA(question, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(wt::WaitExit(app, 10000, nullptr));
    }
    // Waits for a message box (a dialog with the message static 0xFFFF, not the print status),
    // returns its text and answers OK; "" when none came.
    std::string TakeMessageBox(DWORD timeoutMs = 20000)
    {
        HWND box = nullptr;
        wt::WaitFor([&] {
            for (HWND window : wt::TopWindowsOf(app.pid))
                if (window != app.main && IsWindowVisible(window) && wt::ClassOf(window) == "#32770" &&
                    GetDlgItem(window, 0xFFFF)) {
                    box = window;
                    return true;
                }
            return false;
        }, timeoutMs);
        if (box == nullptr)
            return "";
        std::string text = MessageText(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        wt::WaitFor([&] { return !IsWindow(box); }, 5000);
        return text;
    }
    // The command button while the Print page shows.
    void PrintFromPrintPage()
    {
        ASSERT_TRUE(shelltest::ClickTab(app.main, PrintTab));
        EXPECT_EQ(wt::TextOf(GetDlgItem(app.main, NewId)), "&Print");
        PostMessageA(app.main, WM_COMMAND, NewId, 0);
    }

    wt::App app;
    HWND patch = nullptr;
};

TEST_F(PrintSpool, PageListsTheQueuesWithTheDefaultChosen)
{
    Options options;
    options.startMinimized = 0;
    StartWith(options, &app);
    ASSERT_TRUE(WaitDiscovery());
    HWND list = Control(PrintersId);
    ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 3) << ListText(0) << ", " << ListText(1);
    // Sorted by text; local queues show their bare names on the NT family.
    EXPECT_EQ(ListText(0), "PDF");
    EXPECT_EQ(ListText(1), "PDF2");
    EXPECT_EQ(ListText(2), "PDFM");
    EXPECT_EQ(ListText(static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0))), "PDF");
    ASSERT_TRUE(shelltest::ClickTab(app.main, PrintTab));
    EXPECT_EQ(wt::TextOf(GetDlgItem(app.main, NewId)), "&Print");
    wt::TakeScreenshot("print_page");
}

TEST_F(PrintSpool, ALaterQueueWhoseNameStartsTheDefaultIsChosen)
{
    // "PDF" and "PDF2" both begin the default entry "PDF2,...": the later one in enumeration wins.
    Native("lpadmin -d PDF2");
    Options options;
    options.startMinimized = 0;
    StartWith(options, &app);
    ASSERT_TRUE(WaitDiscovery());
    HWND list = Control(PrintersId);
    EXPECT_EQ(ListText(static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0))), "PDF2");
    Native("lpadmin -d PDF");
}

TEST_F(PrintSpool, FieldsWriteTheirSettings)
{
    Options options;
    options.startMinimized = 0;
    StartWith(options, &app);
    ASSERT_TRUE(WaitDiscovery());
    HWND zoom = Control(ZoomFieldId);
    EXPECT_FALSE(IsWindowEnabled(zoom));  // screen size is the default
    SendMessageA(Control(SizeZoomId), BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(zoom));

    struct ZoomCase {
        const char* typed;
        const char* shown;
    };
    // Typed key by key: a clamp rewrites the field with its text selected and the caret at its end,
    // so the next digit replaces the clamped value instead of landing before it.
    ASSERT_TRUE(shelltest::ClickTab(app.main, PrintTab));
    wt::ClickCentre(zoom);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == app.main && wt::FocusOf(zoom) == zoom; }, 3000));
    wt::PumpFor(300);   // the click is over before the selection below, or it would undo it
    const ZoomCase typedCases[] = {{"05", "5"}, {"0250", "250"}, {"5000", "1000"}, {"50003", "3"}};
    for (const ZoomCase& c : typedCases) {
        SendMessageA(zoom, EM_SETSEL, 0, -1);
        wt::TypeText(c.typed);
        EXPECT_TRUE(wt::WaitFor([&] { return wt::TextOf(zoom) == c.shown; }, 3000))
            << c.typed << " shows " << wt::TextOf(zoom);
    }
    const ZoomCase cases[] = {{"250", "250"}, {"0", "1"}, {"2000", "1000"}, {"abc", "abc"}, {"", ""}};
    for (const ZoomCase& c : cases) {
        SendMessageA(zoom, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
        EXPECT_EQ(wt::TextOf(zoom), c.shown) << c.typed;
    }
    SendMessageA(Control(Pos8Id), BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(PrintPage(), Pos0Id), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(PrintPage(), SizeZoomId), BST_CHECKED);  // another group
    DWORD noClip = IsDlgButtonChecked(PrintPage(), NoClipId) == BST_CHECKED ? 0 : 1;  // after the click
    SendMessageA(Control(NoClipId), BM_CLICK, 0, 0);
    SendMessageA(Control(SizeFitId), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(zoom));
    ASSERT_TRUE(wt::Quit(app, 10000, nullptr));
    // "abc" and the cleared field left the last valid zoom, 1000.
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "PrtZoom").Dword(), 1000u);
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "PrtPos").Dword(), 8u);
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "PrtNoClip").Dword(), noClip);
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "PrtSize").Dword(), 1u);
}

struct PlacementCase {
    const char* what;
    const char* queue;
    PrintSettings settings;
};

// The paper position of the print, from the device values as the program reads them.
Box ExpectedBox(const Device& d, const PrintSettings& s)
{
    const double k = 0.39370078740157477;
    double top = s.margins * d.dpiY * k, left = s.margins * d.dpiX * k;
    double bottom = top, right = left;
    if (top < d.offY) top = d.offY;
    if (left < d.offX) left = d.offX;
    if (bottom < d.offY) bottom = d.offY;
    if (right < d.offX) right = d.offX;
    double boxW = d.physW - left - right, boxH = d.physH - top - bottom;
    double w = 200.0 / 1024 * 32 * d.dpiX * k, h = 100.0 / 768 * 24 * d.dpiY * k;
    if (s.size == 1) {
        h = boxW / w * h;
        w = boxW;
        if (h > boxH) {
            w = boxH / h * w;
            h = boxH;
        }
    } else if (s.size == 2) {
        w *= s.zoom * 0.01;
        h *= s.zoom * 0.01;
    }
    double x = left - d.offX, y = top - d.offY;
    if (s.pos % 3 == 1) x += (boxW - w) * 0.5;
    if (s.pos % 3 == 2) x += boxW - w;
    if (s.pos / 3 == 1) y += (boxH - h) * 0.5;
    if (s.pos / 3 == 2) y += boxH - h;
    Box box;
    box.left = d.offX + static_cast<int>(x);
    box.top = d.offY + static_cast<int>(y);
    box.right = box.left + static_cast<int>(w);
    box.bottom = box.top + static_cast<int>(h);
    return box;
}

TEST_F(PrintSpool, PicturesLandWhereTheLayoutPutsThem)
{
    PlacementCase cases[] = {
        {"screen size, centred on A4", "PDF", {}},
        {"fit page, top left on Letter", "PDF2", {}},
        {"zoom 50, bottom right", "PDF", {}},
        {"margins below the border, top left", "PDFM", {}},
    };
    cases[1].settings.size = 1;
    cases[1].settings.pos = 0;
    cases[2].settings.size = 2;
    cases[2].settings.zoom = 50;
    cases[2].settings.pos = 8;
    cases[3].settings.pos = 0;
    cases[3].settings.margins = 0.1f;

    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        int before = PdfCount(c.queue);
        StartAndCapture(c.settings);
        if (std::strcmp(c.queue, "PDF") != 0)
            ChoosePrinter(c.queue);
        const std::string sent = std::string("Sent to printer ") + c.queue;
        EXPECT_EQ(BalloonAfter([&] { PrintFromPrintPage(); }, sent), sent);
        // Printed: no message, and the main window goes as after any action that succeeded.
        EXPECT_TRUE(WaitMainVisible(app, false));
        EXPECT_EQ(TakeMessageBox(300), "");  // no message; the status dialog may still be closing
        std::string pdf = NewestPdf(c.queue);
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(PdfCount(c.queue), before + 1);
        EXPECT_EQ(PdfTitle(pdf), "Pictrove");

        Device device = DeviceOf(c.queue);
        Box expected = ExpectedBox(device, c.settings);
        std::string shot = std::string("print_") + c.queue + "_" + std::to_string(c.settings.size) + "_" +
                           std::to_string(c.settings.pos);
        Box found = RenderedBox(pdf, shot.c_str());
        EXPECT_NEAR(found.left, expected.left, 1);
        EXPECT_NEAR(found.top, expected.top, 1);
        EXPECT_NEAR(found.right, expected.right, 1);
        EXPECT_NEAR(found.bottom, expected.bottom, 1);

        QuitDiscarding();
        if (c.settings.margins < 0.5f) {
            // Raised to the borders of 75 and 150 pixels at 300 dpi, and kept.
            EXPECT_FLOAT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "PrtMrgTop").Float(), 1.27f);
            EXPECT_FLOAT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "PrtMrgLft").Float(), 0.635f);
            EXPECT_FLOAT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "PrtMrgBtm").Float(), 1.27f);
            EXPECT_FLOAT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "PrtMrgRgt").Float(), 0.635f);
        }
        wt::Close(&app);
        DestroyWindow(patch);
        patch = nullptr;
    }
}

TEST_F(PrintSpool, MarginsDialogShowsTheRaisedMargins)
{
    PrintSettings print;
    print.margins = 0.1f;
    print.units = 0;  // centimetres
    print.hide = 0;   // the Print page stays in front after printing
    StartAndCapture(print);
    ChoosePrinter("PDFM");
    PrintFromPrintPage();
    ASSERT_FALSE(NewestPdf("PDFM").empty());
    EXPECT_EQ(TakeMessageBox(300), "");  // no message; the status dialog may still be closing
    // "Margins..." now opens the dialog with the margins raised to the borders.
    PostMessageA(Control(1042), BM_CLICK, 0, 0);
    HWND margins = wt::WaitTopWindow(app.pid, "#32770", "Page margins", 10000);
    ASSERT_TRUE(margins);
    EXPECT_EQ(wt::TextOf(GetDlgItem(margins, 1044)), "1.27");  // top: 150 pixels at 300 dpi
    EXPECT_EQ(wt::TextOf(GetDlgItem(margins, 1046)), "1.27");  // bottom, held against the top border too
    wt::TakeScreenshot("print_margins");
    PostMessageA(margins, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(wt::WaitFor([&] { return !IsWindow(margins); }, 5000));
}

TEST_F(PrintSpool, WithoutAChosenPrinterPrintingNamesTheMissingPrinter)
{
    StartAndCapture(PrintSettings());
    // The user takes the selection away: no printer is chosen any more.
    HWND list = Control(PrintersId);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageA(PrintPage(), WM_COMMAND, MAKEWPARAM(PrintersId, CBN_SELCHANGE), (LPARAM)list);
    int before = PdfCount("PDF");
    PrintFromPrintPage();
    EXPECT_EQ(TakeMessageBox(), NoPrinterText);
    // Not done: the main window stays, and nothing was printed.
    EXPECT_EQ(TakeMessageBox(300), "");  // no message; the status dialog may still be closing
    EXPECT_TRUE(IsWindowVisible(app.main));
    EXPECT_EQ(QueuedJobs("PDF"), "");
    EXPECT_EQ(PdfCount("PDF"), before);
}

TEST_F(PrintSpool, ARefusingQueueIsNoSuccess)
{
    Native("cupsreject PDF");
    int before = PdfCount("PDF");
    StartAndCapture(PrintSettings());
    PrintFromPrintPage();
    // Reported while the status dialog still shows.
    EXPECT_EQ(TakeMessageBox(), "Could not complete the print job!");
    EXPECT_TRUE(IsWindowVisible(app.main));
    EXPECT_EQ(QueuedJobs("PDF"), "");
    EXPECT_EQ(PdfCount("PDF"), before);
}

// Dark pixels (text) in a window as it is on the screen.
int InkOf(HWND window)
{
    wt::ScreenPixels pixels = wt::ScreenPixelsOf(window);
    int ink = 0;
    for (COLORREF colour : pixels.colours)
        if (GetRValue(colour) < 0x60 && GetGValue(colour) < 0x60 && GetBValue(colour) < 0x60)
            ++ink;
    return ink;
}

TEST_F(PrintSpool, CancelAbandonsTheJob)
{
    // A stopped queue holds every job it gets, so one that got through would show in lpstat.
    Native("cupsdisable PDF");
    StartAndCapture(PrintSettings());
    // The status dialog takes messages only while the abort procedure runs, at the start of the
    // document: keep the program's queue full so that the dialog's "Cancel" arrives inside it.
    // On a loaded machine the flood can fall behind, the program leaves the abort procedure and
    // the job goes through before "Cancel" is seen; such an attempt is taken off the queue and
    // made again. A program that never abandons a cancelled job fails every attempt.
    bool abandoned = false;
    HWND balloonBefore = nullptr;
    for (int attempt = 1; attempt <= 8 && !abandoned; ++attempt) {
        SCOPED_TRACE(::testing::Message() << "attempt " << attempt);
        Flooding = true;
        FloodTarget = app.main;
        HANDLE flooder = CreateThread(nullptr, 0, Flood, nullptr, 0, nullptr);
        ASSERT_TRUE(flooder);
        balloonBefore = BalloonWindow();   // an attempt whose job got through says so
        PostMessageA(GetDlgItem(ActionsPage(app), PrintId), BM_CLICK, 0, 0);
        HWND status = nullptr;
        bool seen = wt::WaitFor([&] {
            for (HWND window : wt::TopWindowsOf(app.pid))
                if (window != app.main && wt::ClassOf(window) == "#32770" && GetDlgItem(window, IDCANCEL) &&
                    wt::TextOf(GetDlgItem(window, IDCANCEL)) == "Cancel") {
                    status = window;
                    return true;
                }
            return false;
        }, 20000, 1);
        if (seen) {
            EXPECT_EQ(wt::TextOf(status), "Pictrove");
            // Painted while the job holds the program, although its queue is never empty meanwhile.
            HWND text = FindWindowExA(status, NULL, "Static", NULL);
            EXPECT_EQ(wt::TextOf(text), "Printing in progress. Press Cancel to abort.");
            EXPECT_TRUE(text && wt::WaitFor([&] { return InkOf(text) > 40; }, 3000))
                << "the status dialog shows its text";
            wt::TakeScreenshot("print_status");
            PostMessageA(status, WM_COMMAND, IDCANCEL, 0);
        }
        EXPECT_TRUE(wt::WaitFor([&] { return !IsWindow(status); }, 20000));
        Flooding = false;
        WaitForSingleObject(flooder, 10000);
        CloseHandle(flooder);
        ASSERT_TRUE(seen) << "no status dialog";
        // Cancelled is done, without a message: the main window goes.
        EXPECT_TRUE(WaitMainVisible(app, false));
        EXPECT_EQ(TakeMessageBox(500), "");  // no message; the status dialog may still be closing
        abandoned = QueuedJobs("PDF").empty();
        if (!abandoned) {
            Native("cancel -a PDF");
            wt::PumpFor(2500);   // the job that got through says so: let its balloon come before the next try
        }
    }
    EXPECT_TRUE(abandoned) << "every cancelled job reached the queue";
    wt::PumpFor(2500);   // a balloon shows two seconds after it is asked for
    EXPECT_TRUE(BalloonWindow() == nullptr || BalloonWindow() == balloonBefore) << "nothing went to the printer";
}

}  // namespace
