// Wine-side tests on two monitors: the program's DPI awareness, and captures on either monitor and across both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wine/support/wine_support.h"

namespace {

template <typename Proc>
Proc SystemProc(const char* module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(module), name)));
}

std::string ExePath()
{
    const char* exe = std::getenv("PICTROVE_EXE");
    return exe ? exe : "";
}

typedef BOOL(WINAPI* QuerySettingsProc)(DWORD, HANDLE, const WCHAR*, const WCHAR*, WCHAR*, SIZE_T, SIZE_T*);

// A windowsSettings value of the program's manifest as the system's loader reads it.
std::wstring LoaderSetting(const WCHAR* schema, const WCHAR* name)
{
    QuerySettingsProc query = SystemProc<QuerySettingsProc>("kernel32.dll", "QueryActCtxSettingsW");
    if (!query)
        return L"(no QueryActCtxSettingsW)";
    const std::string exe = ExePath();
    ACTCTXA context = {};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = exe.c_str();
    context.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE activation = CreateActCtxA(&context);
    if (activation == INVALID_HANDLE_VALUE)
        return L"(no activation context)";
    WCHAR value[64] = L"";
    SIZE_T written = 0;
    if (!query(0, activation, schema, name, value, 64, &written))
        lstrcpyW(value, L"(not set)");
    ReleaseActCtx(activation);
    return value;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TEST(Scales, ManifestAsksForPerMonitorV2AndKeepsSystemAwarenessForOlderSystems)
{
    EXPECT_EQ("PerMonitorV2, PerMonitor",
              Narrow(LoaderSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness")));
    EXPECT_EQ("true", Narrow(LoaderSetting(nullptr, L"dpiAware")));
}

// Wine 8 has no per-monitor v2: the program runs on the fallback, and every monitor has one scale.
TEST(Scales, WithoutPerMonitorV2EveryMonitorHasTheScreensScale)
{
    typedef BOOL(WINAPI * ValidProc)(HANDLE);
    ValidProc valid = SystemProc<ValidProc>("user32.dll", "IsValidDpiAwarenessContext");
    if (valid && valid(reinterpret_cast<HANDLE>(LONG_PTR(-4))))
        GTEST_SKIP() << "this system has per-monitor v2; the fallback is not what runs here";
    HDC screen = GetDC(nullptr);
    const int logPixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    typedef LONG(WINAPI * DpiForMonitorProc)(HMONITOR, int, UINT*, UINT*);
    HMODULE shcore = LoadLibraryA("shcore.dll");
    DpiForMonitorProc dpiFor = shcore ? reinterpret_cast<DpiForMonitorProc>(reinterpret_cast<void*>(
                                            GetProcAddress(shcore, "GetDpiForMonitor")))
                                      : nullptr;
    ASSERT_NE(nullptr, dpiFor);
    const std::vector<wt::Monitor> monitors = wt::Monitors();
    ASSERT_EQ(wt::LayoutMonitors().size(), monitors.size());
    for (const wt::Monitor& monitor : monitors) {
        UINT x = 0, y = 0;
        HMONITOR handle = MonitorFromRect(&monitor.area, MONITOR_DEFAULTTONULL);
        ASSERT_EQ(0, dpiFor(handle, 0, &x, &y));
        EXPECT_EQ(UINT(logPixels), y);
    }
}

}  // namespace
