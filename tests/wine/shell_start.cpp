// Wine-side tests of start-up, the single-instance rule and the orderly end of Pictrove.exe.
#include <gtest/gtest.h>

#include "tests/wine/shell_support.h"

using namespace shelltest;

namespace {

class StartUp : public ::testing::Test {
protected:
    void TearDown() override { wt::Close(&app); }
    wt::App app;
};

TEST_F(StartUp, EmptyHiveShowsMainWindowCentredOnActionsPage)
{
    StartFresh(&app);
    ASSERT_TRUE(app.main);
    EXPECT_TRUE(IsWindowVisible(app.main));
    EXPECT_EQ("Pictrove", wt::TextOf(app.main));

    RECT window, work;
    GetWindowRect(app.main, &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((work.left + work.right) / 2, (window.left + window.right) / 2, 1);
    EXPECT_NEAR((work.top + work.bottom) / 2, (window.top + window.bottom) / 2, 1);

    HWND tab = GetDlgItem(app.main, TabId);
    ASSERT_EQ(5, TabCount(tab));
    const char* const texts[5] = {"Actions ", "Options ", "Edit / Save ", "Print ", "About "};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(texts[i], TabText(tab, i)) << "tab " << i;
    EXPECT_EQ(0, SelectedTab(tab));

    std::vector<HWND> pages = Pages(app.main);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(pages[i]) << "page " << i;
        EXPECT_EQ(i == 0, IsWindowVisible(pages[i]) != 0) << "page " << i;
    }
    EXPECT_EQ("&New", wt::TextOf(GetDlgItem(app.main, NewId)));
    wt::TakeScreenshot("shell_main_window");
    QuitAndExpectZero(&app);
}

}  // namespace
