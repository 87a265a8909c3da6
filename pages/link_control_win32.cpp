// LinkControl: a subclassed static with a hand cursor, blue underlined text on its page's background and ShellExecuteA on release.
#include "pages/link_control.h"

#include <shellapi.h>
#include <uxtheme.h>

#include "actions/shell_link.h"
#include "core/monitors_win32.h"
#include "core/screen_scale.h"
#include "pages/link_record.h"
#include "res/resource.h"

HCURSOR HandCursor;
HFONT LinkFont;
static int LinkFontDpi;  // the scale LinkFont was made for

static HFONT CreateLinkFont(int dpi)
{
    return CreateFontA(ScaleForScreen(16, dpi), 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Times New Roman");
}

static LinkRecord* RecordOf(HWND link)
{
    return (LinkRecord*)GetWindowLongA(link, GWL_USERDATA);
}

static LRESULT CALLBACK LinkProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam)
{
    LinkRecord* record = RecordOf(link);
    WNDPROC previous = (WNDPROC)record->previousProcedure;
    switch (message) {
    case WM_SETCURSOR:
        SetCursor(HandCursor);
        return 0;
    case WM_CTLCOLORSTATIC:
        SetTextColor((HDC)wParam, RGB(0, 0, 255));
        SetBkMode((HDC)wParam, TRANSPARENT);
        // Under the text, what the page itself shows there: the tab's texture in a visual style,
        // the dialog colour without one. The hollow brush then leaves it alone.
        DrawThemeParentBackground(link, (HDC)wParam, NULL);
        return (LRESULT)GetStockObject(NULL_BRUSH);
    case WM_LBUTTONUP:
        // Whether the target opened is not looked at: there is nothing the user could do about it here.
        ShellExecuteA(link, NULL, record->target, NULL, NULL, SW_SHOW);
        InvalidateRect(link, NULL, TRUE);
        return 0;
    case WM_DESTROY:
        SetWindowLongA(link, GWL_WNDPROC, (LONG)previous);
        SetWindowLongA(link, GWL_USERDATA, 0);
        FreeLinkRecord(record);
        return CallWindowProcA(previous, link, message, wParam, lParam);
    }
    return CallWindowProcA(previous, link, message, wParam, lParam);
}

int AttachLinkControl(HWND link, const char* target)
{
    if (!HandCursor)
        HandCursor = LoadCursorA(ShellLink.instance, MAKEINTRESOURCEA(IDC_HANDCURSOR));
    if (!LinkFont) {
        // The scale of the monitor the link is on, as the dialog's other fonts have.
        LinkFontDpi = WindowDpi(link);
        LinkFont = CreateLinkFont(LinkFontDpi);
    }
    LinkRecord* record = NewLinkRecord(target);
    if (!record)
        return -1;
    // Record complete and attached before the new procedure can see its first message.
    record->previousProcedure = GetWindowLongA(link, GWL_WNDPROC);
    SetWindowLongA(link, GWL_USERDATA, (LONG)record);
    SetWindowLongA(link, GWL_WNDPROC, (LONG)LinkProc);
    SetWindowLongA(link, GWL_STYLE, GetWindowLongA(link, GWL_STYLE) | SS_NOTIFY);
    SendMessageA(link, WM_SETFONT, (WPARAM)LinkFont, TRUE);
    return 0;
}

void ScaleLinkFont(HWND link, int dpi)
{
    HFONT old = NULL;
    if (dpi != LinkFontDpi || !LinkFont) {
        HFONT font = CreateLinkFont(dpi);
        if (!font)
            return;  // the link keeps the font it has
        old = LinkFont;
        LinkFont = font;
        LinkFontDpi = dpi;
    }
    SendMessageA(link, WM_SETFONT, (WPARAM)LinkFont, TRUE);
    if (old)
        DeleteObject(old);
}

INT_PTR ReflectControlColor(WPARAM dc, LPARAM control)
{
    return (INT_PTR)SendMessageA((HWND)control, WM_CTLCOLORSTATIC, dc, control);
}
