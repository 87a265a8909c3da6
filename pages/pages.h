// The five tab pages of the main window: their dialog procedures, in tab order, and where they sit.
#ifndef PICTROVE_PAGES_H
#define PICTROVE_PAGES_H

#include <windows.h>

// Where every tab page puts its top-left corner, in the main window's client coordinates; the
// shell's tab control sets it before it creates the pages.
extern POINT PageOrigin;
// "MS Sans Serif", 15 units, bold: emphasised labels of the pages; the main window makes it.
extern HFONT BoldFont;

// Moves a page to PageOrigin without resizing it; every page calls this when created.
void MovePageToOrigin(HWND page);

INT_PTR CALLBACK ActionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EditSavePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PrintPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

#endif
