// The tab control of the main window and the five pages it switches between.
#ifndef PICTROVE_PAGE_TABS_H
#define PICTROVE_PAGE_TABS_H

#include <windows.h>

enum { PageCount = 5, ActionsPageIndex = 0, OptionsPageIndex = 1, EditSavePageIndex = 2, PrintPageIndex = 3,
       AboutPageIndex = 4 };

// Index 0..4 of the page now shown.
extern int CurrentPage;

// Subclasses the tab control, gives it its images and tabs, sets PageOrigin and creates the pages hidden.
void SetUpPageTabs(HWND mainWindow);
// Every showing of the main window opens on the Actions page.
void SelectActionsPage(HWND mainWindow);
// Selects the tab and shows its page, as a click on the tab does.
void SelectPage(HWND mainWindow, int index);
// TCN_SELCHANGE: shows the page of the tab now selected.
void OnPageTabChanged(HWND mainWindow);
HWND PageWindow(int index);
// On the main window's destruction: the tab image list.
void ReleasePageTabs();

#endif
