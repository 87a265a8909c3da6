// A soak of the real Pictrove.exe: a thousand rectangle captures through the hot-key, each saved by number and copied (every fifth cancelled, every tenth adjusted), then its handles, windows and private memory against the figures after the first ten, and every file checked against the screen.
#include <windows.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/wine/screen_pattern.h"
#include "tests/wine/support/wine_support.h"

namespace {

const char Folder[] = "C:\\soak";
enum { OpenCommand = 40001, AdjustId = 1006, PreviewId = 1005, DimensionsId = 1059 };
const char AdjustCaption[] = "Adjust image properties";

// Bounds of the growth from the figures after the first ten captures to those after the last.
const long HandleBound = 8;
const long WindowBound = 0;
const double PrivateBoundMb = 4.0;

// What the process holds. GDI and USER objects come from GetGuiResources, which Wine does not
// count (0 there); handles from the system's handle list; private bytes from the committed
// private regions of its address space, since Wine reports no PrivateUsage either.
struct Figures {
    long gdi = 0, user = 0, handles = -1, windows = 0;
    double privateMb = 0;
};

typedef LONG(WINAPI* QuerySystem)(ULONG, PVOID, ULONG, PULONG);
struct HandleEntry {
    ULONG pid;
    BYTE type, flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
};

long HandlesOf(DWORD pid)
{
    static QuerySystem query =
        reinterpret_cast<QuerySystem>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return -1;
    std::vector<BYTE> buffer(1 << 20);
    for (int tries = 0; tries < 6; ++tries) {
        ULONG needed = 0;
        LONG status = query(16 /* SystemHandleInformation */, buffer.data(), ULONG(buffer.size()), &needed);
        if (status == 0) {
            ULONG count = *reinterpret_cast<ULONG*>(buffer.data());
            const HandleEntry* entries = reinterpret_cast<const HandleEntry*>(buffer.data() + sizeof(ULONG_PTR));
            long own = 0;
            for (ULONG i = 0; i < count; ++i)
                if (entries[i].pid == pid)
                    ++own;
            return own;
        }
        buffer.resize(buffer.size() * 2);
    }
    return -1;
}

BOOL CALLBACK CountChildren(HWND, LPARAM count)
{
    ++*reinterpret_cast<long*>(count);
    return TRUE;
}

long WindowsOf(DWORD pid)
{
    long count = 0;
    for (HWND window : wt::TopWindowsOf(pid)) {
        ++count;
        EnumChildWindows(window, CountChildren, reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

double PrivateMbOf(HANDLE process)
{
    SIZE_T bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    const char* at = nullptr;
    while (VirtualQueryEx(process, at, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at)
            break;
        at = next;
    }
    return double(bytes) / (1024.0 * 1024.0);
}

Figures Measure(const wt::App& app)
{
    Figures f;
    f.gdi = long(GetGuiResources(app.process, GR_GDIOBJECTS));
    f.user = long(GetGuiResources(app.process, GR_USEROBJECTS));
    f.handles = HandlesOf(app.pid);
    f.windows = WindowsOf(app.pid);
    f.privateMb = PrivateMbOf(app.process);
    return f;
}

void PrintFigures(const char* when, const Figures& f)
{
    std::printf("  %-22s %8ld %8ld %8ld %8ld %12.2f\n", when, f.gdi, f.user, f.handles, f.windows, f.privateMb);
    std::fflush(stdout);
}

// The rectangle of capture i: corners inclusive, sizes and places spread over the screen.
struct Rect {
    int x1, y1, x2, y2;
};
Rect RectangleOf(int i)
{
    Rect r;
    r.x1 = 40 + (i * 37) % 700;
    r.y1 = 40 + (i * 53) % 500;
    r.x2 = r.x1 + 16 + (i * 11) % 120;
    r.y2 = r.y1 + 12 + (i * 7) % 90;
    return r;
}

HWND ActionsPage(HWND main)
{
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, PreviewId))
            return child;
    return nullptr;
}

// One capture: the hot-key, the letter "c" (Copy beside the default numbered save) or Escape,
// and the drag. True when it went as asked.
void AnswerQuestions(const wt::App& app)
{
    for (HWND window : wt::TopWindowsOf(app.pid))
        if (window != app.main && IsWindowVisible(window) && wt::ClassOf(window) == "#32770" &&
            wt::TextOf(window) == "Pictrove")
            PostMessageA(window, WM_COMMAND, IDOK, 0);
}

// Whether the screen shows the pattern again, on a grid over the part the rectangles take. The
// pattern window repaints what a closed overlay covered only as its messages are handled, and a
// hot-key pressed before that freezes what the overlay left on the screen.
bool ScreenShowsPattern(int width, int height)
{
    const int left = 32, top = 32, right = 900, bottom = 660;
    const int w = right - left;
    // Blue, green, red and an unused byte a pixel; a failed read is black and so no pattern.
    const std::vector<uint8_t> bytes = wt::ScreenBytes(RECT{left, top, right, bottom});
    for (int y = 0; y < bottom - top; y += 7)
        for (int x = 0; x < w; x += 7) {
            const uint8_t* p = &bytes[(size_t(y) * w + x) * 4];
            if ((uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) != PatternPixel(left + x, top + y, width, height))
                return false;
        }
    return true;
}

// A capture that the adjust dialog changed and no action used since is asked about first ("The
// image in the capture buffer will be lost!"): the question is answered with OK. The hot-key is
// pressed once the screen shows the pattern again, as a user would see it before pressing.
bool Capture(const wt::App& app, int i, bool cancel)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (!wt::WaitFor([&] { return ScreenShowsPattern(width, height); }, 10000))
        return false;
    wt::KeyPress(VK_SNAPSHOT);
    HWND overlay = nullptr;
    if (!wt::WaitFor([&] {
            AnswerQuestions(app);
            return (overlay = FindWindowA("PictroveCaptureWnd", NULL)) && IsWindowVisible(overlay) &&
                   GetForegroundWindow() == overlay;
        }, 10000))
        return false;
    if (cancel) {
        wt::KeyPress(VK_ESCAPE);
        return wt::WaitFor([&] { return !IsWindow(overlay); }, 10000);
    }
    wt::PumpFor(60);
    wt::TypeText("c");
    const Rect r = RectangleOf(i);
    wt::MouseMove(r.x1, r.y1);
    wt::MouseDown(r.x1, r.y1);
    wt::MouseMove((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    wt::PumpFor(40);
    wt::MouseMove(r.x2, r.y2);
    wt::PumpFor(60);
    wt::MouseUp(r.x2, r.y2);
    return wt::WaitFor([&] { return !IsWindow(overlay); }, 10000);
}

std::string SeriesFile(int number)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s\\shot%04d.BMP", Folder, number);
    return name;
}

bool WaitFile(const std::string& path)
{
    return wt::WaitFor([&] { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000);
}

// The main window opened, "A&djust" pressed, the dialog ended with OK, the window hidden again.
bool Adjust(const wt::App& app)
{
    PostMessageA(app.main, WM_COMMAND, OpenCommand, 0);
    HWND page = nullptr;
    if (!wt::WaitFor([&] { return IsWindowVisible(app.main) && (page = ActionsPage(app.main)) != nullptr; }, 10000))
        return false;
    PostMessageA(GetDlgItem(page, AdjustId), BM_CLICK, 0, 0);
    HWND dialog = wt::WaitTopWindow(app.pid, "#32770", AdjustCaption, 10000);
    if (!dialog || !wt::WaitFor([&] { return IsWindowVisible(dialog) != 0; }, 10000))
        return false;
    PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    if (!wt::WaitFor([&] { return !IsWindow(dialog); }, 10000))
        return false;
    PostMessageA(app.main, WM_COMMAND, IDCANCEL, 0);
    return wt::WaitFor([&] { return !IsWindowVisible(app.main); }, 10000);
}

// A saved file holds exactly the pattern under its rectangle, as a 24-bit bottom-up bitmap.
bool FileShowsItsCapture(const std::string& path, const Rect& r, int width, int height)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = GetFileSize(file, NULL), read = 0;
    std::vector<BYTE> bytes(size);
    bool ok = ReadFile(file, bytes.data(), size, &read, NULL) && read == size;
    CloseHandle(file);
    if (!ok || size < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data() + 14);
    const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
    if (header->biWidth != w || header->biHeight != h || header->biBitCount != 24)
        return false;
    const DWORD offset = *reinterpret_cast<const DWORD*>(bytes.data() + 10);
    const DWORD stride = (DWORD(w) * 3 + 3) & ~3u;
    if (offset + stride * DWORD(h) > size)
        return false;
    for (int y = 0; y < h; ++y) {
        const BYTE* row = bytes.data() + offset + stride * DWORD(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint32_t want = PatternPixel(r.x1 + x, r.y1 + y, width, height);
            if (row[3 * x] != (want & 0xFF) || row[3 * x + 1] != (want >> 8 & 0xFF) || row[3 * x + 2] != (want >> 16 & 0xFF))
                return false;
        }
    }
    return true;
}

void RemoveSeries()
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((std::string(Folder) + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            DeleteFileA((std::string(Folder) + "\\" + found.cFileName).c_str());
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(Folder);
}

}  // namespace

// soak_bench.exe [--captures N]: N captures (default 1000); exits 1 when a figure grows past its
// bound, a step fails, or a file is missing or does not show its capture.
int main(int argc, char** argv)
{
    int captures = 1000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--captures") == 0)
            captures = std::atoi(argv[i + 1]);
    if (captures < 20) {
        std::fprintf(stderr, "soak_bench: at least 20 captures\n");
        return 2;
    }
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    RemoveSeries();
    CreateDirectoryA(Folder, NULL);
    wt::DeleteSettings();
    const HKEY root = HKEY_CURRENT_USER;
    wt::WriteDword(root, wt::SettingsKey, "OptDefAct", 5);   // the numbered save
    wt::WriteDword(root, wt::SettingsKey, "OptCapMode", 0);  // Rectangle
    wt::WriteDword(root, wt::SettingsKey, "OptDefCol", 5);   // 24 Bit
    wt::WriteDword(root, wt::SettingsKey, "OptAHide", 1);
    wt::WriteDword(root, wt::SettingsKey, "OptStMin", 1);
    wt::WriteString(root, wt::SettingsKey, "EdtTmpPath", (std::string(Folder) + "\\shot").c_str());
    if (!ShowScreenPattern(width, height)) {
        std::fprintf(stderr, "soak_bench: no pattern window\n");
        return 1;
    }
    wt::App app;
    if (!wt::StartPictrove(&app) || !wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000)) {
        std::fprintf(stderr, "soak_bench: Pictrove did not start\n");
        return 1;
    }

    std::printf("== soak: %d captures (every fifth cancelled, every tenth adjusted), %dx%d\n", captures, width, height);
    std::printf("  %-22s %8s %8s %8s %8s %12s\n", "after", "GDI", "USER", "handles", "windows", "private MB");
    Figures start, early;
    start = Measure(app);
    PrintFigures("start", start);
    std::vector<Rect> saved;
    int failures = 0;
    const double began = NowMs();
    for (int i = 1; i <= captures; ++i) {
        const bool cancel = i % 5 == 3, adjust = i % 10 == 6;
        if (!Capture(app, i, cancel)) {
            std::printf("  capture %d did not go as asked\n", i);
            ++failures;
            continue;
        }
        if (!cancel) {
            saved.push_back(RectangleOf(i));
            if (!WaitFile(SeriesFile(int(saved.size())))) {
                std::printf("  capture %d: %s did not come\n", i, SeriesFile(int(saved.size())).c_str());
                ++failures;
            }
        }
        if (adjust && !Adjust(app)) {
            std::printf("  capture %d: the adjust dialog did not go as asked\n", i);
            ++failures;
        }
        if (i == 10) {
            wt::PumpFor(500);
            early = Measure(app);
            PrintFigures("10 captures", early);
        } else if (i % 100 == 0) {
            char when[32];
            std::snprintf(when, sizeof when, "%d captures", i);
            PrintFigures(when, Measure(app));
        }
        if (failures > 20)
            break;
    }
    const double seconds = (NowMs() - began) / 1000.0;
    wt::PumpFor(1500);
    const Figures last = Measure(app);
    PrintFigures("the end, settled", last);

    int missing = 0, wrong = 0;
    for (size_t n = 0; n < saved.size(); ++n) {
        std::string path = SeriesFile(int(n + 1));
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            ++missing;
        else if (!FileShowsItsCapture(path, saved[n], width, height))
            ++wrong;
    }
    const long handleGrowth = last.handles - early.handles, windowGrowth = last.windows - early.windows;
    const double privateGrowth = last.privateMb - early.privateMb;
    std::printf("  %d captures in %.0f s (%.0f ms each); %zu files: %d missing, %d not showing their capture\n",
                captures, seconds, seconds * 1000 / captures, saved.size(), missing, wrong);
    std::printf("  growth after the first ten: handles %+ld (bound %ld), windows %+ld (bound %ld), private %+.2f MB "
                "(bound %.1f)\n",
                handleGrowth, HandleBound, windowGrowth, WindowBound, privateGrowth, PrivateBoundMb);
    if (last.gdi == 0 && last.user == 0)
        std::printf("  (GDI and USER objects: GetGuiResources counts none here, as under Wine)\n");
    const bool flat = handleGrowth <= HandleBound && windowGrowth <= WindowBound && privateGrowth <= PrivateBoundMb &&
                      (last.gdi == 0 || last.gdi - early.gdi <= HandleBound) &&
                      (last.user == 0 || last.user - early.user <= HandleBound);
    DWORD code = 12345;
    PostMessageA(app.main, WM_COMMAND, 1003, 0);   // "&Quit"; a question it asks is answered with OK
    wt::WaitFor([&] {
        AnswerQuestions(app);
        return WaitForSingleObject(app.process, 0) == WAIT_OBJECT_0;
    }, 15000);
    if (!wt::WaitExit(app, 100, &code))
        std::printf("  Pictrove did not end on Quit\n");
    else if (code != 0)
        std::printf("  Pictrove ended with %lu\n", code);
    wt::Close(&app);
    CloseScreenPattern();
    RemoveSeries();
    wt::DeleteSettings();
    const bool passed = flat && failures == 0 && missing == 0 && wrong == 0 && code == 0;
    std::printf("  result: %s\n", passed ? "flat, every file shows its capture" : "FAILED");
    return passed ? 0 : 1;
}
