// The program's manifest as the system's loader reads it, through an activation context.
#include "tests/wine/support/wine_support.h"

namespace wt {

// Returns one setting of the manifest embedded in `exe`, or a bracketed text naming the step that
// failed, so a failed comparison in a test shows the cause.
std::wstring ManifestSetting(const std::string& exe, const WCHAR* schema, const WCHAR* name)
{
    typedef BOOL(WINAPI * QuerySettingsProc)(DWORD, HANDLE, const WCHAR*, const WCHAR*, WCHAR*, SIZE_T, SIZE_T*);
    QuerySettingsProc query = SystemProc<QuerySettingsProc>("kernel32.dll", "QueryActCtxSettingsW");
    if (!query)
        return L"(no QueryActCtxSettingsW)";
    ACTCTXA context = {};
    context.cbSize = sizeof context;
    // Without this flag lpResourceName is ignored; resource 1 is where an executable keeps its own
    // manifest.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = exe.c_str();
    context.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE activation = CreateActCtxA(&context);
    if (activation == INVALID_HANDLE_VALUE)
        return L"(no activation context)";
    WCHAR value[64] = L"";
    SIZE_T written = 0;
    // A value that does not fit the 64 characters with its terminator also ends up here.
    if (!query(0, activation, schema, name, value, 64, &written))
        lstrcpyW(value, L"(not set)");
    ReleaseActCtx(activation);
    return value;
}

}  // namespace wt
